/*
 * Thin wrappers over Win32 calls for the System interface. An empty path counts as missing without
 * asking Windows, and any path with readable attributes, folders included, counts as existing.
 */
#include "platform/win32/Win32System.h"

#include <windows.h>

#include <string>

#include "platform/ExecutablePath.h"

namespace tolvane::platform::win32 {

void Win32System::Beep() {
    MessageBeep(MB_OK);
}

std::filesystem::path Win32System::ExecutableFolder() const {
    return ExecutablePath().parent_path();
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
