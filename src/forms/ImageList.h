#pragma once

#include <vector>

#include "forms/Control.h"

namespace tolvane::forms {

// Keys to images (file paths or resource names); lists, toolbars and forms refer to them by key.
// Invisible at run time.
class ImageList : public ControlOf<ImageList, ControlKind::ImageList> {
public:
    ImageList(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}

    // Keys are unique (error 35602); an empty key is not allowed (error 380).
    void AddImage(std::string key, std::string picture);
    int32_t Count() const;
    bool Contains(std::string_view key) const;
    // The picture of a key; error 35601 when there is none.
    const std::string& Picture(std::string_view key) const;
    // 1-based.
    const std::string& KeyAt(int32_t index) const;
    void Clear();
    int32_t ImageWidth() const { return Touch(), mImageWidth; }
    int32_t ImageHeight() const { return Touch(), mImageHeight; }
    void SetImageSize(int32_t width, int32_t height);

private:
    struct Entry {
        std::string Key;
        std::string Picture;
    };
    std::vector<Entry> mImages;
    int32_t mImageWidth = 16;
    int32_t mImageHeight = 16;
};

} // namespace tolvane::forms
