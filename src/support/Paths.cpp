/*
 * Converts between the server's backslash UTF-8 path text and std::filesystem paths. The text goes
 * through u8string, so its bytes are read as UTF-8 on every platform.
 */
#include "support/Paths.h"

#include <algorithm>

namespace tolvane {

std::filesystem::path ToNativePath(std::string_view windowsPath) {
    std::u8string text(windowsPath.begin(), windowsPath.end());
#ifndef _WIN32
    // This runs only on non-Windows systems, where a backslash would otherwise stay part of a file
    // name.
    std::replace(text.begin(), text.end(), u8'\\', u8'/');
#endif
    return std::filesystem::path(text);
}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tolvane
