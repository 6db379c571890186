#include "platform/win32/Win32System.h"

#include <windows.h>

#include <string>

namespace tolvane::platform::win32 {

void Win32System::Beep() {
    MessageBeep(MB_OK);
}

std::filesystem::path Win32System::ExecutableFolder() const {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A full buffer means the name was cut.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool Win32System::FileExists(const std::filesystem::path& path) const {
    if (path.empty()) {
        return false;
    }
    return GetFileAttributesW(path.wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
}

uint64_t Win32System::Milliseconds() const {
    return GetTickCount64();
}

} // namespace tolvane::platform::win32
