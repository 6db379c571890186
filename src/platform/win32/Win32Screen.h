#pragma once

#include "platform/Screen.h"

namespace tolvane::platform::win32 {

// Twips per pixel for a display's dots per inch: 1440 / dpi (15 at 96 DPI, 12 at 120); a display
// that reports no usable DPI counts as 96.
int TwipsPerPixelForDpi(int dotsPerInch);

// The primary screen as Windows reports it when the object is created: GetSystemMetrics for the size
// in pixels, GetDeviceCaps(LOGPIXELSX/LOGPIXELSY) of the screen for its DPI.
class Win32Screen final : public Screen {
public:
    Win32Screen();

    int WidthTwips() const override { return mWidthPixels * mTwipsPerPixelX; }
    int HeightTwips() const override { return mHeightPixels * mTwipsPerPixelY; }
    int TwipsPerPixelX() const override { return mTwipsPerPixelX; }
    int TwipsPerPixelY() const override { return mTwipsPerPixelY; }

private:
    int mWidthPixels;
    int mHeightPixels;
    int mTwipsPerPixelX;
    int mTwipsPerPixelY;
};

} // namespace tolvane::platform::win32
