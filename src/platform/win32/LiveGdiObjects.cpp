/*
 * Reports the counts that the Owned wrappers keep of live fonts, bitmaps, brushes, image lists and
 * device contexts. It writes them as one diagnostic line and can parse such a line back. Writing
 * and parsing share one printf/scanf format, so the two stay in step if it changes.
 */
#include "platform/win32/LiveGdiObjects.h"

#include <cstdio>

#include "platform/Diagnostics.h"
#include "platform/win32/Owned.h"

namespace tolvane::platform::win32 {

namespace {
constexpr std::string_view kWhere = "gdi-objects";
constexpr const char* kFormat = "fonts %ld bitmaps %ld brushes %ld image-lists %ld device-contexts %ld";
} // namespace

GdiObjectCounts LiveGdiObjects() {
    // Memory and screen device contexts are added together into one count.
    return {OwnedFont::Live(), OwnedBitmap::Live(), OwnedBrush::Live(), OwnedImageList::Live(),
            OwnedDc::Live() + OwnedScreenDc::Live()};
}

void DiagnoseGdiObjects() {
    const GdiObjectCounts counts = LiveGdiObjects();
    char text[160];
    std::snprintf(text, sizeof text, kFormat, counts.fonts, counts.bitmaps, counts.brushes, counts.imageLists,
                  counts.deviceContexts);
    Diagnose(kWhere, text);
}

std::optional<GdiObjectCounts> ParseGdiObjectsLine(std::string_view line) {
    const std::string prefix = std::string(kWhere) + ": ";
    if (!line.starts_with(prefix))
        return std::nullopt;
    GdiObjectCounts counts;
    // sscanf must convert all five counts; any text after the last count is not checked.
    if (std::sscanf(std::string(line.substr(prefix.size())).c_str(), kFormat, &counts.fonts, &counts.bitmaps,
                    &counts.brushes, &counts.imageLists, &counts.deviceContexts) != 5)
        return std::nullopt;
    return counts;
}

} // namespace tolvane::platform::win32
