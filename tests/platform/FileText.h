/*
 * Whole-file test helpers: ReadAll returns a file's bytes and WriteAll replaces a file's content
 * with exactly the given bytes, both in binary mode so line ends pass through untranslated.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tolvane::platform::test {

// A file that cannot be opened reads as an empty string.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, std::string_view text) {
    // trunc drops any earlier content; a failed open or write is not reported to the caller.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace tolvane::platform::test
