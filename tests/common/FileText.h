#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvane::test {

// The whole file as bytes, without carriage returns (files written on Windows compare as written here).
inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    std::erase(content, '\r');
    return content;
}

} // namespace tolvane::test
