#include "platform/win32/Win32Screen.h"

#include <windows.h>

#include "platform/win32/Owned.h"

namespace tolvane::platform::win32 {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultDpi = 96;

// A capability of the screen's device context; 0 without one.
int Caps(const OwnedScreenDc& screen, int index) {
    return screen ? GetDeviceCaps(screen.get(), index) : 0;
}

} // namespace

int TwipsPerPixelForDpi(int dotsPerInch) {
    // Above 1440 DPI a pixel would be less than a twip.
    if (dotsPerInch <= 0 || dotsPerInch > kTwipsPerInch) {
        dotsPerInch = kDefaultDpi;
    }
    return kTwipsPerInch / dotsPerInch;
}

Win32Screen::Win32Screen() {
    const OwnedScreenDc screen = GetScreenDc();
    mWidthPixels = GetSystemMetrics(SM_CXSCREEN);
    mHeightPixels = GetSystemMetrics(SM_CYSCREEN);
    mTwipsPerPixelX = TwipsPerPixelForDpi(Caps(screen, LOGPIXELSX));
    mTwipsPerPixelY = TwipsPerPixelForDpi(Caps(screen, LOGPIXELSY));
}

} // namespace tolvane::platform::win32
