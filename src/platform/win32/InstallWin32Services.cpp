/*
 * Registers one Win32 implementation for each of the six platform service interfaces through
 * InstallService, then makes the user's locale current.
 */
#include "platform/win32/InstallWin32Services.h"

#include "platform/Services.h"
#include "platform/win32/Win32HelpViewer.h"
#include "platform/win32/Win32Locale.h"
#include "platform/win32/Win32ProfileFiles.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Screen.h"
#include "platform/win32/Win32StringTables.h"
#include "platform/win32/Win32System.h"

namespace tolvane::platform::win32 {

void InstallWin32Services() {
    InstallService<Registry>(std::make_unique<Win32Registry>());
    InstallService<ProfileFiles>(std::make_unique<Win32ProfileFiles>());
    InstallService<StringTables>(std::make_unique<Win32StringTables>());
    InstallService<Screen>(std::make_unique<Win32Screen>());
    InstallService<System>(std::make_unique<Win32System>());
    InstallService<HelpViewer>(std::make_unique<Win32HelpViewer>());
    // The locale is set last, once every service above is installed.
    SetCurrentLocale(ReadUserLocale());
}

} // namespace tolvane::platform::win32
