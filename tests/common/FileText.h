#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/FileAccess.h"

namespace tolvane::test {

// The whole file byte for byte; empty when nothing can be read there.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    return platform::ReadFileText(path).text;
}

// The whole file without carriage returns (files written on Windows compare as written here).
inline std::string ReadFileText(const std::filesystem::path& path) {
    std::string content = ReadFileBytes(path);
    std::erase(content, '\r');
    return content;
}

// Replaces the file's content with `bytes`, byte for byte; the folders on its path are made first.
inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tolvane::test
