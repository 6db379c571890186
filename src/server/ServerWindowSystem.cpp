#include "server/ServerWindowSystem.h"

namespace tolvane::server {

// The dialogs are real windows. The server's loop wakes for its quit request through a thread message,
// which the window system's wait (MsgWaitForMultipleObjectsEx on all input) returns for.
std::unique_ptr<forms::win32::Win32WindowSystem> CreateServerWindowSystem() {
    return std::make_unique<forms::win32::Win32WindowSystem>();
}

} // namespace tolvane::server
