#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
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
    // An OLE colour as a COLORREF (system colours resolved).
    static COLORREF ColorOf(Color color) noexcept;
    HBRUSH BrushOf(Color color);

private:
    using FontKey = std::tuple<std::string, int, bool, bool, bool>;
    int mDpi;
    std::map<FontKey, OwnedFont> mFonts;
    std::map<COLORREF, OwnedBrush> mBrushes;
};

} // namespace tolvane::forms::win32
