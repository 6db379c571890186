/*
 * Finds the running program's path: on Windows from the module name with a growing buffer,
 * elsewhere from the /proc/self/exe link.
 */
#include "platform/ExecutablePath.h"

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvane::platform {

std::filesystem::path ExecutablePath() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A full buffer means the name was cut.
        if (length < buffer.size()) {
            // A failing call returns 0, which gives an empty path.
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        // Doubles from MAX_PATH (260, then 520, 1040 …) until the name fits.
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : executable;
#endif
}

} // namespace tolvane::platform
