#include "forms/win32/Dpi.h"

namespace tolvane::forms::win32 {

int WindowDpi(HWND window, int systemDpi) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up once: the product also runs on systems that lack it.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : systemDpi;
}

} // namespace tolvane::forms::win32
