/*
 * Registers window classes and creates windows through the Win32 API. Each refusal becomes the
 * window system's InvalidCall error, carrying the caller's text and the GetLastError number.
 */
#include "forms/win32/WindowBase.h"

#include "automation/Error.h"

namespace tolvane::forms::win32 {

namespace {
// Raises the window system's error for a call that failed with the system's error `error`.
[[noreturn]] void RaiseFailed(DWORD error, const std::string& text) {
    Raise(err::InvalidCall, WindowErrorSource, text + " (error " + std::to_string(error) + ")");
}
} // namespace

void RegisterWindowClass(const WindowClass& windowClass, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = windowClass.styles;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor =
        windowClass.arrowCursor ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr;
    wc.lpszClassName = windowClass.name;
    // A repeated registration fails with ERROR_CLASS_ALREADY_EXISTS. That case returns quietly, so
    // the class keeps the styles and procedure it was first registered with.
    if (RegisterClassExW(&wc))
        return;
    const DWORD error = GetLastError();
    if (error != ERROR_CLASS_ALREADY_EXISTS)
        RaiseFailed(error, "Cannot register the window class");
}

HWND CreateWindowOrRaise(const WindowRequest& request, const std::string& what) {
    // Position and size are all zero; the caller places and sizes the window afterwards.
    HWND window = CreateWindowExW(request.exStyle, request.className, request.caption, request.style, 0, 0, 0,
                                  0, request.parent, request.menu, GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        const DWORD error = GetLastError();
        RaiseFailed(error, "Cannot create " + what);
    }
    return window;
}

} // namespace tolvane::forms::win32
