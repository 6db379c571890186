#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane {

// The server builds paths as Windows text (backslashes, UTF-8). This is the one place where such a
// text becomes a path for the platform: on other systems every backslash turns into a slash.
std::filesystem::path ToNativePath(std::string_view windowsPath);

// A platform path as UTF-8 text, the form in which the server joins paths.
std::string PathText(const std::filesystem::path& path);

} // namespace tolvane
