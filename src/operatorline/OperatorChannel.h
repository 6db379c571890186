#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/win32/WindowBase.h"

namespace tolvane::operatorline::channel {

// A host that plays an operator script through real COM names its window in this environment variable
// before it starts the server; the server then opens its operator port for that window alone. Without
// the variable the server has no port.
inline constexpr const wchar_t* HostWindowVariable = L"TOLVANE_OPERATOR_WINDOW";

// Sent (without waiting) by the server to the host's window when its port is open; wParam is the port's
// window.
inline constexpr UINT PortOpenedMessage = WM_APP + 0x71;

// What a WM_COPYDATA between host and server carries (its dwData).
enum class Kind : ULONG_PTR {
    // Host to server, both answered at once and acted on when the server's loop is idle:
    Perform = 1, // an operator line to play, as EncodeOperatorAction writes it
    Report = 2,  // "<number>": report the operator state (the answer says the server was idle)
    // Server to host, sent while it happens:
    State = 11,        // "<number>\x1f<operator state>"
    MessageShown = 12, // "<title>\x1f<text>": a message box is being shown
    Failed = 13,       // why the line that the server played failed
};

// Sends UTF-8 `text` to `to` as WM_COPYDATA from `from` and waits until it is taken; false when the
// window is gone or refused it.
bool Send(HWND to, HWND from, Kind kind, std::string_view text);

struct Received {
    Kind kind;
    std::string text;
};
// The content of a WM_COPYDATA that `expectedSender` sent; nullopt for one from any other window.
std::optional<Received> Receive(HWND expectedSender, WPARAM wParam, LPARAM lParam);

// A message-only window of either end whose messages go to `handler` (which returns true when it
// handled one, with the result in `result`).
class ChannelWindow : public forms::win32::WindowBase<ChannelWindow> {
public:
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
    explicit ChannelWindow(Handler handler);

private:
    friend class forms::win32::WindowBase<ChannelWindow>;
    static constexpr forms::win32::WindowClass Class{L"TolvaneOperatorChannel"};
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Handler mHandler;
};

// The window named in the environment variable, when there is one and it exists.
HWND HostWindowFromEnvironment();
// Names `window` in the environment variable (processes this one starts inherit it).
void SetHostWindowInEnvironment(HWND window);

} // namespace tolvane::operatorline::channel
