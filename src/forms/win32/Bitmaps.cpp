/*
 * Loads pictures for Win32 controls. LoadPicture reads a bitmap file, repaints key-colour pixels
 * in the background colour and rescales to the dpi. ImageIndex maps a key to a zero-based image
 * list position. ImageListCache::Of builds a HIMAGELIST from an ImageList control and reuses it
 * until the list's name, size, keys or pictures change. The Owned wrappers release GDI objects at
 * scope end.
 */
#include "forms/win32/Bitmaps.h"

#include <functional>

#include "forms/Controls.h"
#include "forms/PictureFiles.h"
#include "forms/win32/Dpi.h"

namespace tolvane::forms::win32 {

namespace {
// The product's pictures paint their background in this colour: it stands for "transparent".
constexpr COLORREF PictureKeyColour = RGB(255, 0, 255);

const ImageList* ImageListNamed(const Form& form, const std::string& name) {
    // An empty name returns null without a lookup, as does a control of any other kind.
    Control* found = name.empty() ? nullptr : form.FindControl(name);
    return found && found->Kind() == ControlKind::ImageList ? static_cast<const ImageList*>(found) : nullptr;
}

// No picture file: a solid square in a colour of the key, drawn with GDI.
OwnedBitmap KeySquare(const std::string& key, int size) {
    const OwnedScreenDc screen = GetScreenDc();
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), size, size));
    const OwnedDc memory(CreateCompatibleDC(screen.get()));
    HDC dc = memory.get();
    {
        const OwnedSelection selected = SelectInto(dc, bitmap.get());
        // Each channel lies in 64 to 223, taken from differently shifted bits of the key's hash,
        // inside a 2-pixel white border.
        const auto hash = static_cast<uint32_t>(std::hash<std::string>{}(key));
        OwnedBrush fill(
            CreateSolidBrush(RGB(64 + hash % 160, 64 + (hash >> 8) % 160, 64 + (hash >> 16) % 160)));
        RECT rect{0, 0, size, size};
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        InflateRect(&rect, -2, -2);
        FillRect(dc, &rect, fill.get());
    }
    return bitmap;
}

// `bitmap` of `width` x `height` pixels drawn again at `dpi`, with halftone smoothing: line art keeps
// its strokes whole at 125 and 150 % too, where doubling pixels cannot.
OwnedBitmap ScaledToDpi(OwnedBitmap bitmap, int width, int height, int dpi) {
    const int scaledWidth = ForDpi(width, dpi), scaledHeight = ForDpi(height, dpi);
    // At the design dpi, or when a scaled side would be zero, the bitmap is returned unscaled.
    if (dpi == DesignDpi || scaledWidth <= 0 || scaledHeight <= 0)
        return bitmap;
    const OwnedScreenDc screen = GetScreenDc();
    OwnedBitmap scaled(CreateCompatibleBitmap(screen.get(), scaledWidth, scaledHeight));
    const OwnedDc from(CreateCompatibleDC(screen.get()));
    const OwnedDc to(CreateCompatibleDC(screen.get()));
    const OwnedSelection source = SelectInto(from.get(), bitmap.get());
    const OwnedSelection target = SelectInto(to.get(), scaled.get());
    SetStretchBltMode(to.get(), HALFTONE);
    // HALFTONE mode requires the brush origin to be reset after it is set.
    SetBrushOrgEx(to.get(), 0, 0, nullptr);
    StretchBlt(to.get(), 0, 0, scaledWidth, scaledHeight, from.get(), 0, 0, width, height, SRCCOPY);
    return scaled;
}
} // namespace

OwnedBitmap LoadPicture(const std::filesystem::path& file, COLORREF background, int dpi) {
    if (file.empty())
        return {};
    OwnedBitmap bitmap(static_cast<HBITMAP>(LoadImageW(nullptr, file.wstring().c_str(), IMAGE_BITMAP, 0, 0,
                                                       LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    DIBSECTION dib{};
    // Only 24-bit DIB sections get key-colour replacement and scaling; anything else, including a
    // failed load, is returned as it is.
    if (!bitmap || GetObjectW(bitmap.get(), sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 24)
        return bitmap;
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    for (LONG y = 0; y < dib.dsBm.bmHeight; ++y) {
        // Rows are stepped by bmWidthBytes because DIB rows are padded.
        BYTE* pixel = bits + static_cast<ptrdiff_t>(y) * dib.dsBm.bmWidthBytes;
        for (LONG x = 0; x < dib.dsBm.bmWidth; ++x, pixel += 3) {
            // DIB pixels are stored blue, green, red.
            if (RGB(pixel[2], pixel[1], pixel[0]) != PictureKeyColour)
                continue;
            pixel[0] = GetBValue(background);
            pixel[1] = GetGValue(background);
            pixel[2] = GetRValue(background);
        }
    }
    return ScaledToDpi(std::move(bitmap), dib.dsBm.bmWidth, dib.dsBm.bmHeight, dpi);
}

int ImageIndex(const Form& form, const std::string& imageListName, const std::string& key) {
    const ImageList* list = key.empty() ? nullptr : ImageListNamed(form, imageListName);
    if (!list)
        return -1;
    for (int32_t i = 1; i <= list->Count(); ++i)
        if (list->KeyAt(i) == key)
            return i - 1;
    return -1;
}

HIMAGELIST ImageListCache::Of(const Form& form, const std::string& imageListName, int size) {
    const ImageList* list = ImageListNamed(form, imageListName);
    if (!list) {
        mImages.reset();
        mLoaded.clear();
        return nullptr;
    }
    // The signature covers the name, the size and every key with its picture. Any difference
    // rebuilds the list, and a missing list clears the cache.
    std::string loaded = imageListName + '\n' + std::to_string(size);
    for (int32_t i = 1; i <= list->Count(); ++i)
        loaded.append("\n").append(list->KeyAt(i)).append("\t").append(list->Picture(list->KeyAt(i)));
    if (mImages && loaded == mLoaded)
        return mImages.get();
    mLoaded = std::move(loaded);
    mImages.reset(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, list->Count(), 0));
    for (int32_t i = 1; i <= list->Count(); ++i) {
        const std::string& key = list->KeyAt(i);
        OwnedBitmap bitmap(
            static_cast<HBITMAP>(LoadImageW(nullptr, PictureFilePath(list->Picture(key)).wstring().c_str(),
                                            IMAGE_BITMAP, size, size, LR_LOADFROMFILE)));
        if (!bitmap)
            bitmap = KeySquare(key, size);
        ImageList_AddMasked(mImages.get(), bitmap.get(), PictureKeyColour);
    }
    return mImages.get();
}

} // namespace tolvane::forms::win32
