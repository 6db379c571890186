#pragma once

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>

#include "forms/win32/Handles.h"

namespace tolvane::forms {
class Form;
}

namespace tolvane::forms::win32 {

// Loads a picture file as a 24-bit bitmap whose key-coloured (magenta) pixels show `background`, drawn
// for DesignDpi and smoothly scaled to `dpi`; empty when the file cannot be loaded.
OwnedBitmap LoadPicture(const std::filesystem::path& file, COLORREF background, int dpi);

// Zero-based position of `key` in the image list control named `imageListName` of `form`; -1 when
// there is none.
int ImageIndex(const Form& form, const std::string& imageListName, const std::string& key);

// The pictures of one image list control as a Win32 image list of one size (in pixels: the caller
// scales it to its window's DPI). Rows and buttons are
// pushed again on every change; the pictures are loaded again only when the image list changed.
class ImageListCache {
public:
    // nullptr when the form has no image list control of that name.
    HIMAGELIST Of(const Form& form, const std::string& imageListName, int size);

private:
    OwnedImageList mImages;
    std::string mLoaded; // the image list's name, size, keys and pictures that mImages shows
};

} // namespace tolvane::forms::win32
