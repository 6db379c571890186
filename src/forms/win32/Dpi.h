#pragma once

#include <windows.h>

namespace tolvane::forms::win32 {

// The DPI that pictures and icons are drawn for (100 % scaling).
inline constexpr int DesignDpi = 96;
// The side of the pictures in image lists (list rows, toolbar buttons) at DesignDpi.
inline constexpr int SmallIconPixels = 16;
// Sent to a per-monitor aware window that moved to a monitor of another DPI (Windows 8.1 on).
inline constexpr UINT DpiChangedMessage = 0x02E0;

// The DPI of the monitor that shows `window`: GetDpiForWindow where the system has it (Windows 10
// version 1607 on), else `systemDpi`, which is every window's DPI there.
int WindowDpi(HWND window, int systemDpi);

// `pixels` of a picture drawn for DesignDpi, at `dpi`.
inline int ForDpi(int pixels, int dpi) {
    return MulDiv(pixels, dpi, DesignDpi);
}

} // namespace tolvane::forms::win32
