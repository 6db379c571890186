#include "ui/ExecutableName.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvane {

std::string ExecutableName() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) ==
           buffer.size())
        buffer.resize(buffer.size() * 2);
    buffer.resize(length);
    const std::u8string stem = std::filesystem::path(buffer).stem().u8string();
#else
    std::error_code ec;
    const std::u8string stem = std::filesystem::read_symlink("/proc/self/exe", ec).stem().u8string();
#endif
    return std::string(stem.begin(), stem.end());
}

} // namespace tolvane
