#include "server/ServerWindowSystem.h"

#include "server/MessageLoopWindowSystem.h"

namespace tolvane::server {

// Headless forms on the Win32 message loop until the Win32 window system is part of the build.
std::unique_ptr<forms::WindowSystem> CreateServerWindowSystem() {
    return std::make_unique<com::MessageLoopWindowSystem>();
}

} // namespace tolvane::server
