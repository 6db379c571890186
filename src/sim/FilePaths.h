#pragma once

#include <filesystem>
#include <string>

namespace tolvane::sim {

// Paths to and from UTF-8 text, the same on every platform (a narrow path on Windows would be read in
// the ANSI code page).
inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.lexically_normal().u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tolvane::sim
