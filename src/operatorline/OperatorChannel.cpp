/*
 * Carries text between host and server processes as WM_COPYDATA tagged with a Kind. Each end owns
 * a message-only ChannelWindow whose messages go to a handler. The host's window reaches the
 * server as a decimal handle in an inherited environment variable.
 */
#include "operatorline/OperatorChannel.h"

#include <cwchar>
#include <utility>

namespace tolvane::operatorline::channel {

bool Send(HWND to, HWND from, Kind kind, std::string_view text) {
    if (!to || !IsWindow(to))
        return false;
    COPYDATASTRUCT data{};
    data.dwData = static_cast<ULONG_PTR>(kind);
    // No terminator is sent; Receive rebuilds the text from cbData.
    data.cbData = static_cast<DWORD>(text.size());
    data.lpData = const_cast<char*>(text.data()); // WM_COPYDATA only reads it
    return SendMessageW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data)) !=
           0;
}

std::optional<Received> Receive(HWND expectedSender, WPARAM wParam, LPARAM lParam) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Data from any window but the expected one is dropped; the text is copied because the data is
    // valid only while the message is handled.
    if (!data || !expectedSender || reinterpret_cast<HWND>(wParam) != expectedSender)
        return std::nullopt;
    return Received{static_cast<Kind>(data->dwData),
                    std::string(static_cast<const char*>(data->lpData), data->cbData)};
}

ChannelWindow::ChannelWindow(Handler handler) : mHandler(std::move(handler)) {
    Create({.parent = HWND_MESSAGE}, "the operator channel's window");
}

LRESULT ChannelWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (mHandler(message, wParam, lParam, result))
        return result;
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

HWND HostWindowFromEnvironment() {
    wchar_t value[32] = {};
    const DWORD length = GetEnvironmentVariableW(HostWindowVariable, value, 32);
    // Unset, or too long for the buffer, in which case the call returns the size it needs.
    if (length == 0 || length >= 32)
        return nullptr;
    wchar_t* end = nullptr;
    const unsigned long handle = std::wcstoul(value, &end, 10);
    if (end == value || *end != L'\0')
        return nullptr;
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    return IsWindow(window) ? window : nullptr;
}

void SetHostWindowInEnvironment(HWND window) {
    SetEnvironmentVariableW(HostWindowVariable, std::to_wstring(reinterpret_cast<uintptr_t>(window)).c_str());
}

} // namespace tolvane::operatorline::channel
