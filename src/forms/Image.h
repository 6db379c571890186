/*
 * Image control that stores a picture path or key and a stretch flag; a new picture signals a
 * Value change and a new stretch setting a Style change.
 */
#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

class Image : public ControlOf<Image, ControlKind::Image> {
public:
    Image(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}

    // Path or image key of the picture; empty for none.
    const std::string& Picture() const { return Touch(), mPicture; }
    void SetPicture(std::string value) {
        Touch();
        mPicture = std::move(value);
        Changed(Property::Value);
    }
    bool Stretch() const { return Touch(), mStretch; }
    void SetStretch(bool value) {
        Touch();
        mStretch = value;
        Changed(Property::Style);
    }
    // The display text is the picture string itself, so an image with no picture shows empty text.
    std::string DisplayText() const override { return mPicture; }

private:
    std::string mPicture;
    bool mStretch = false;
};

} // namespace tolvane::forms
