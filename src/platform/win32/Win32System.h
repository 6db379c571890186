#pragma once

#include "platform/System.h"

namespace tolvane::platform::win32 {

// Beep through MessageBeep(MB_OK), the folder of the running module's file, file attributes for
// existence and GetTickCount64 for the clock.
class Win32System final : public System {
public:
    void Beep() override;
    std::filesystem::path ExecutableFolder() const override;
    bool FileExists(const std::filesystem::path& path) const override;
    uint64_t Milliseconds() const override;
};

} // namespace tolvane::platform::win32
