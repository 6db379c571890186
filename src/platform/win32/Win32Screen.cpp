#include "platform/win32/Win32Screen.h"

#include <windows.h>

namespace tolvane::platform::win32 {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultDpi = 96;

// The screen's device context, released on destruction.
class ScreenDc {
public:
    ScreenDc() : mDc(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (mDc) {
            ReleaseDC(nullptr, mDc);
        }
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;

    int Caps(int index) const { return mDc ? GetDeviceCaps(mDc, index) : 0; }

private:
    HDC mDc;
};

} // namespace

int TwipsPerPixelForDpi(int dotsPerInch) {
    // Above 1440 DPI a pixel would be less than a twip.
    if (dotsPerInch <= 0 || dotsPerInch > kTwipsPerInch) {
        dotsPerInch = kDefaultDpi;
    }
    return kTwipsPerInch / dotsPerInch;
}

Win32Screen::Win32Screen() {
    const ScreenDc screen;
    mWidthPixels = GetSystemMetrics(SM_CXSCREEN);
    mHeightPixels = GetSystemMetrics(SM_CYSCREEN);
    mTwipsPerPixelX = TwipsPerPixelForDpi(screen.Caps(LOGPIXELSX));
    mTwipsPerPixelY = TwipsPerPixelForDpi(screen.Caps(LOGPIXELSY));
}

} // namespace tolvane::platform::win32
