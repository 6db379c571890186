#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "forms/Types.h"
#include "forms/win32/Handles.h"

namespace tolvane::forms::win32 {

// Screen scale and the fonts and brushes the windows share, created once and kept for the system's life.
class Gdi {
public:
    Gdi();

    int Dpi() const noexcept { return mDpi; }
    int Pixels(int32_t twips) const noexcept;
    int32_t Twips(int pixels) const noexcept;

    HFONT FontOf(const Font& font);
    // The size in pixels of `text` in `font` (an empty text: the font's line height), and the height it
    // wraps to in `width` pixels. Each is measured once per font and text and kept: the dialogs measure
    // the same captions at every load.
    SIZE TextSize(const Font& font, std::string_view text);
    int WrappedHeight(const Font& font, std::string_view text, int width);
    // An OLE colour as a COLORREF (system colours resolved).
    static COLORREF ColorOf(Color color) noexcept;
    HBRUSH BrushOf(Color color);

private:
    using FontKey = std::tuple<std::string, int, bool, bool, bool>;
    FontKey KeyOf(const Font& font) const;
    // The device context that texts are measured in, of the screen's kind.
    HDC MeasuringDc();

    int mDpi;
    std::map<FontKey, OwnedFont> mFonts;
    OwnedDc mMeasuringDc;
    std::map<std::tuple<FontKey, std::string>, SIZE> mExtents;
    std::map<std::tuple<FontKey, std::string, int>, int> mWrappedHeights; // by the wrapping width
    std::map<COLORREF, OwnedBrush> mBrushes;
};

} // namespace tolvane::forms::win32
