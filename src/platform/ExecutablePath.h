#pragma once

#include <filesystem>

namespace tolvane::platform {

// The full path of the running program (empty when the system does not tell it).
std::filesystem::path ExecutablePath();

} // namespace tolvane::platform
