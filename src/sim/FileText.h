#pragma once

#include <filesystem>
#include <string>

namespace tolvane::sim {

// The whole content of a script, world or transcript file, byte for byte; std::runtime_error naming the
// file when it cannot be read.
std::string ReadFileText(const std::filesystem::path& file);

} // namespace tolvane::sim
