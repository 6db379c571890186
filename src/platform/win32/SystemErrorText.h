#pragma once

#include <string>

namespace tolvane::platform::win32 {

// The system's message for a Win32 error code with the code itself, for PlatformError messages:
// "Access denied. (error 5)".
std::string SystemErrorText(unsigned long code);

} // namespace tolvane::platform::win32
