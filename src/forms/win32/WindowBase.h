#pragma once

#include <windows.h>

#include <string>

#include "forms/UncaughtError.h"
#include "platform/win32/Owned.h"

namespace tolvane::forms::win32 {

// The source of the run-time errors that the window system raises.
inline constexpr const char* WindowErrorSource = "Win32WindowSystem";

// A window class of the program.
struct WindowClass {
    const wchar_t* name;
    UINT styles = 0;          // CS_ flags
    bool arrowCursor = false; // the arrow over its windows; without it a window sets the cursor itself
};

// Registers `windowClass` with `procedure`; a class already registered stays as it is. A run-time error
// when the system refuses it.
void RegisterWindowClass(const WindowClass& windowClass, WNDPROC procedure);

// What a new window is (all of them start at 0, 0 with no size and take their place later).
struct WindowRequest {
    const wchar_t* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // the owner of a top-level window, HWND_MESSAGE for a message-only one
    const wchar_t* caption = L"";
    HMENU menu = nullptr; // a child window's id
};

// Creates a window of the program; a run-time error naming `what` and the system's error number when it
// cannot.
HWND CreateWindowOrRaise(const WindowRequest& request, const std::string& what);

// The base of the program's own windows: `Owner` derives from WindowBase<Owner>, names its class in
// `Owner::Class` and answers its messages in `LRESULT Owner::OnMessage(UINT, WPARAM, LPARAM)`.
// Messages reach the owner from the end of Create until the base goes (after the owner's destructor and
// members, which therefore must not send the window any); before and after, the system's default
// procedure answers them. No error escapes into the window system: a delivery
// that fails goes to the uncaught error handler, and the message it interrupted counts as handled
// with the result 0 (a failed close box does not destroy the window).
template <class Owner> class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Handle() const noexcept { return mWindow.get(); }

protected:
    WindowBase() = default;
    ~WindowBase() {
        if (mWindow)
            SetWindowLongPtrW(mWindow.get(), GWLP_USERDATA, 0);
    }

    // Creates the owner's window (its class is registered with the first) and from then on delivers its
    // messages.
    void Create(WindowRequest request, const std::string& what) {
        [[maybe_unused]] static const bool registered = (RegisterWindowClass(Owner::Class, &Procedure), true);
        request.className = Owner::Class.name;
        mWindow.reset(CreateWindowOrRaise(request, what));
        SetWindowLongPtrW(mWindow.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        return RunGuarded([&] { return static_cast<Owner*>(self)->OnMessage(message, wParam, lParam); },
                          LRESULT{0});
    }

    platform::win32::OwnedWindow mWindow;
};

} // namespace tolvane::forms::win32
