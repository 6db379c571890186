#pragma once

namespace tolvane::platform::win32 {

// Installs the Win32 implementation of every platform service (registry, profile files, string tables,
// screen, system, help viewer) and makes the user's default locale current. Called once at start-up,
// before any service is used.
void InstallWin32Services();

} // namespace tolvane::platform::win32
