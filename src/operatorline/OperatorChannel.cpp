#include "operatorline/OperatorChannel.h"

#include <cwchar>
#include <stdexcept>
#include <utility>

#include "forms/UncaughtError.h"

namespace tolvane::operatorline::channel {

bool Send(HWND to, HWND from, Kind kind, std::string_view text) {
    if (!to || !IsWindow(to))
        return false;
    COPYDATASTRUCT data{};
    data.dwData = static_cast<ULONG_PTR>(kind);
    data.cbData = static_cast<DWORD>(text.size());
    data.lpData = const_cast<char*>(text.data()); // WM_COPYDATA only reads it
    return SendMessageW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data)) !=
           0;
}

std::optional<Received> Receive(HWND expectedSender, WPARAM wParam, LPARAM lParam) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || !expectedSender || reinterpret_cast<HWND>(wParam) != expectedSender)
        return std::nullopt;
    return Received{static_cast<Kind>(data->dwData),
                    std::string(static_cast<const char*>(data->lpData), data->cbData)};
}

namespace {
constexpr const wchar_t* ClassName = L"TolvaneOperatorChannel";

void RegisterChannelClass(WNDPROC proc) {
    WNDCLASSW windowClass{};
    if (GetClassInfoW(GetModuleHandleW(nullptr), ClassName, &windowClass))
        return;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = ClassName;
    if (!RegisterClassW(&windowClass))
        throw std::runtime_error("cannot register the operator channel's window class");
}
} // namespace

ChannelWindow::ChannelWindow(Handler handler) : mHandler(std::move(handler)) {
    RegisterChannelClass(&Proc);
    mWindow.reset(CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    if (!mWindow)
        throw std::runtime_error("cannot create the operator channel's window");
    SetWindowLongPtrW(mWindow.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ChannelWindow::~ChannelWindow() {
    SetWindowLongPtrW(mWindow.get(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK ChannelWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (auto* self = reinterpret_cast<ChannelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        if (forms::RunGuarded([&] { return self->mHandler(message, wParam, lParam, result); }, false))
            return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND HostWindowFromEnvironment() {
    wchar_t value[32] = {};
    const DWORD length = GetEnvironmentVariableW(HostWindowVariable, value, 32);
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
