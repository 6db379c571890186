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

// The system's screen scale and the fonts and brushes the windows share, created once and kept for the
// system's life. Texts are measured at the system's DPI; each form's window converts at its own
// (FormWindow::Dpi).
class Gdi {
public:
    Gdi();

    int Dpi() const noexcept { return mDpi; }
    int Pixels(int32_t twips) const noexcept { return PixelsAt(twips, mDpi); }
    int32_t Twips(int pixels) const noexcept { return TwipsAt(pixels, mDpi); }
    static int PixelsAt(int32_t twips, int dpi) noexcept;
    static int32_t TwipsAt(int pixels, int dpi) noexcept;

    HFONT FontOf(const Font& font) { return FontOf(font, mDpi); }
    // The font in points at `dpi`.
    HFONT FontOf(const Font& font, int dpi);
    // The size in pixels of `text` in `font` at the system's DPI (an empty text: the font's line height),
    // and the height it wraps to in `width` pixels. Each is measured once per font and text and kept: the
    // dialogs measure the same captions at every load.
    SIZE TextSize(const Font& font, std::string_view text);
    int WrappedHeight(const Font& font, std::string_view text, int width);
    // An OLE colour as a COLORREF (system colours resolved).
    static COLORREF ColorOf(Color color) noexcept;
    HBRUSH BrushOf(Color color);

private:
    using FontKey = std::tuple<std::string, int, bool, bool, bool>;
    static FontKey KeyOf(const Font& font, int dpi);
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
