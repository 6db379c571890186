#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane::platform::win32 {

// The GDI objects, image lists and device contexts this process holds through its owners (Owned.h).
struct GdiObjectCounts {
    long fonts = 0;
    long bitmaps = 0;
    long brushes = 0;
    long imageLists = 0;
    long deviceContexts = 0;

    long Total() const { return fonts + bitmaps + brushes + imageLists + deviceContexts; }
    bool operator==(const GdiObjectCounts&) const = default;
};
GdiObjectCounts LiveGdiObjects();

// The counts as one diagnostic log line is written by DiagnoseGdiObjects
//   "gdi-objects: fonts F bitmaps B brushes R image-lists I device-contexts D"
// and read back (nothing for any other line).
void DiagnoseGdiObjects();
std::optional<GdiObjectCounts> ParseGdiObjectsLine(std::string_view line);

} // namespace tolvane::platform::win32
