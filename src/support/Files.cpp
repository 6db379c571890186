/*
 * Joins backslash paths built from the server's Windows-style text, and asks the platform whether
 * a file exists at such a path.
 */
#include "support/Utilities.h"

#include "platform/Services.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "support/Paths.h"

namespace tolvane::modUtilities {

std::string JoinPath(std::string_view folder, std::string_view part) {
    folder = TrimSpaces(folder);
    part = TrimSpaces(part);
    // A part with a drive letter is already absolute and replaces the folder: folder C:\App with
    // part D:\x.chm gives D:\x.chm.
    if (part.size() >= 2 && part[1] == ':') {
        return std::string(part);
    }
    if (part.starts_with(".\\")) {
        part.remove_prefix(2);
    }
    std::string joined(folder);
    if (!joined.ends_with('\\')) {
        joined += '\\';
    }
    joined += part;
    return joined;
}

bool FileExists(std::string_view path) {
    // An empty path reports false without asking the platform.
    if (path.empty()) {
        return false;
    }
    return platform::Service<platform::System>().FileExists(ToNativePath(path));
}

} // namespace tolvane::modUtilities
