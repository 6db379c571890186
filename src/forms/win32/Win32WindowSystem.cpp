/*
 * Runs forms on Win32. It creates peers for forms and controls, keeps a list of live form windows
 * and a stack of modal blocks, and pumps messages. Its own hidden window receives three kinds of
 * internal work: posted tasks, timer ticks and operator actions. Actions queued with Enqueue run
 * one at a time, each only when WaitMessage finds no pending input. An exception thrown by an
 * action is captured and rethrown from DoEvents. A modal form disables the other form windows and
 * gives them back when it hides or its wait ends.
 */
#include "forms/win32/Win32WindowSystem.h"

#include <algorithm>
#include <utility>

#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/win32/ControlWindow.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32Operator.h"
#include "platform/ScopeExit.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

namespace {
// Forms that stay out of the task bar are owned by a hidden window of this class.
constexpr WindowClass OwnerClass{L"TolvaneOwner"};
// Private messages in the WM_APP range, handled by OnMessage on the system's own window.
constexpr UINT RunPostedMessage = WM_APP + 1;
constexpr UINT RunActionMessage = WM_APP + 2;
} // namespace

Win32WindowSystem::Win32WindowSystem() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // A message-only window becomes Handle(), the target of posted tasks, actions and timers.
    Create({.parent = HWND_MESSAGE}, "a window");
    RegisterWindowClass(OwnerClass, DefWindowProcW);
    // WS_EX_TOOLWINDOW keeps the hidden owner out of the task bar, and so the forms it owns.
    mOwner.reset(CreateWindowOrRaise(
        {.className = OwnerClass.name, .style = WS_POPUP, .exStyle = WS_EX_TOOLWINDOW}, "a window"));
    // The operator is made last, after the windows it relies on exist.
    mOperator = std::make_unique<Win32Operator>(*this);
}

Win32WindowSystem::~Win32WindowSystem() {
    // Timers still running at destruction are killed on the window that set them.
    for (const auto& [id, tick] : mTimers)
        KillTimer(Handle(), id);
}

std::unique_ptr<Peer> Win32WindowSystem::CreatePeer(Form& form) {
    auto window = std::make_unique<FormWindow>(*this, form);
    // Only a raw pointer is kept here, so a FormWindow must be passed to Forget before it goes.
    mForms.push_back(window.get());
    return window;
}

std::unique_ptr<Peer> Win32WindowSystem::CreatePeer(Control& control) {
    FormWindow* form = WindowOf(control.Parent());
    // A control's peer can be created only after its form has a window.
    if (!form)
        Raise(err::InvalidCall, WindowErrorSource, "The form of " + control.DisplayName() + " has no window");
    return ControlWindow::Make(*form, control);
}

void Win32WindowSystem::Forget(FormWindow& window) noexcept {
    std::erase(mForms, &window);
}

FormWindow* Win32WindowSystem::WindowOf(const Form& form) noexcept {
    return dynamic_cast<FormWindow*>(form.GetPeer());
}

ControlWindow* Win32WindowSystem::WindowOf(const Control& control) noexcept {
    return dynamic_cast<ControlWindow*>(control.GetPeer());
}

void Win32WindowSystem::ShowModeless(Form& form) {
    if (FormWindow* window = WindowOf(form)) {
        // The window is settled before it is shown, then activated and given focus on its active
        // control.
        window->Settle();
        ShowWindow(window->Handle(), SW_SHOW);
        SetActiveWindow(window->Handle());
        window->FocusActiveControl();
    }
}

void Win32WindowSystem::ShowModal(Form& form) {
    FormWindow* window = WindowOf(form);
    if (!window)
        return;
    const std::weak_ptr<void> life = form.LifeToken();
    // The other forms stay disabled until the modal form hides (or goes without hiding), and the window
    // that was active before becomes active again, as a dialog's owner does.
    ModalBlock block{&form, GetActiveWindow(), {}};
    // The cleanup runs on every exit, including an exception from WaitUntil. It unstacks the
    // block, re-enables the windows and restores activation.
    const ScopeExit end([this, &block] {
        std::erase(mModal, &block);
        EnableBlocked(block);
        ReturnActivation(block);
    });
    // Only windows enabled now are recorded, so windows already disabled, for example by an outer
    // modal, stay disabled afterwards.
    for (FormWindow* other : mForms)
        if (other != window && IsWindowEnabled(other->Handle())) {
            EnableWindow(other->Handle(), FALSE);
            block.Disabled.push_back(other->Handle());
        }
    mModal.push_back(&block);
    ShowModeless(form);
    // The wait ends when the form is destroyed, unloaded or hidden.
    WaitUntil([&] { return life.expired() || !form.IsLoaded() || !form.Visible(); });
}

void Win32WindowSystem::EnableBlocked(ModalBlock& block) noexcept {
    for (HWND w : block.Disabled)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
    block.Disabled.clear();
}

void Win32WindowSystem::ReturnActivation(const ModalBlock& block) noexcept {
    const HWND active = GetActiveWindow();
    // The earlier window is reactivated only if it still exists and is visible, and nothing
    // visible is active now.
    if (IsWindow(block.ActiveBefore) && IsWindowVisible(block.ActiveBefore) &&
        (!active || !IsWindowVisible(active)))
        SetActiveWindow(block.ActiveBefore);
}

void Win32WindowSystem::HideForm(Form& form) {
    // A modal form gives the windows below it back as it hides, as a dialog's end does: enabled before
    // it hides, and the one that was active before it active again at once. The modal loop returns
    // only later, and an operator's next action may come first.
    ModalBlock* ending = nullptr;
    // The loop keeps the last match, which is the most recently shown block for this form.
    for (ModalBlock* block : mModal)
        if (block->Modal == &form)
            ending = block;
    if (ending)
        EnableBlocked(*ending);
    if (FormWindow* window = WindowOf(form))
        ShowWindow(window->Handle(), SW_HIDE);
    if (ending)
        ReturnActivation(*ending);
    // The form that is now on top becomes the active one, as after a dialog closes.
    if (Form* next = ActiveForm(); next && next != &form)
        if (FormWindow* nextWindow = WindowOf(*next); nextWindow && IsWindowVisible(nextWindow->Handle()))
            SetActiveWindow(nextWindow->Handle());
}

std::uintptr_t Win32WindowSystem::WindowHandle(Form& form) {
    FormWindow* window = WindowOf(form);
    return window ? reinterpret_cast<std::uintptr_t>(window->Handle()) : 0;
}

void Win32WindowSystem::SetScreenPointer(Pointer pointer) {
    mPointer = pointer;
    // Shown at once; the forms keep it while the mouse moves over them (WM_SETCURSOR).
    SetCursor(LoadCursorW(nullptr,
                          reinterpret_cast<LPCWSTR>(pointer == Pointer::Hourglass ? IDC_WAIT : IDC_ARROW)));
}

void Win32WindowSystem::BringToFront(Form& form) {
    if (FormWindow* window = WindowOf(form); window && IsWindowVisible(window->Handle()))
        SetForegroundWindow(window->Handle());
}

void Win32WindowSystem::SetTopmost(Form& form, bool topmost) {
    if (FormWindow* window = WindowOf(form))
        SetWindowPos(window->Handle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Form* Win32WindowSystem::ActiveForm() const noexcept {
    // The newest visible modal wins; only without one does the active Win32 window decide.
    for (auto it = mModal.rbegin(); it != mModal.rend(); ++it)
        if (FormWindow* window = WindowOf(*(*it)->Modal); window && IsWindowVisible(window->Handle()))
            return (*it)->Modal;
    const HWND active = GetActiveWindow();
    for (FormWindow* window : mForms)
        if (window->Handle() == active && IsWindowVisible(active))
            return &window->Model();
    return nullptr;
}

Form* Win32WindowSystem::FindForm(std::string_view name) const noexcept {
    for (FormWindow* window : mForms)
        if (window->Model().Name() == name)
            return &window->Model();
    return nullptr;
}

Form* Win32WindowSystem::BlockingModal(const Form& form) const noexcept {
    // Walks from the newest block down. Example: with blocks for A then B and B visible, form A
    // gets B, form B gets none, and an unrelated form also gets B.
    for (auto it = mModal.rbegin(); it != mModal.rend(); ++it) {
        if ((*it)->Modal == &form)
            return nullptr;
        if (FormWindow* window = WindowOf(*(*it)->Modal); window && IsWindowVisible(window->Handle()))
            return (*it)->Modal;
    }
    return nullptr;
}

bool Win32WindowSystem::Dispatch(MSG& message) {
    // Tab, Enter and Escape of a form go through the dialog manager, which asks the form for its
    // default button and next control.
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    // Only messages inside a registered form go to IsDialogMessageW; everything else is translated
    // and dispatched.
    for (FormWindow* window : mForms)
        if (window->Handle() == root && IsDialogMessageW(root, &message))
            return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

void Win32WindowSystem::DoEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // WM_QUIT is posted again so an outer loop still sees it after this pump returns.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
        // An action failure is rethrown right after the message that ran the action.
        if (mActionFailure)
            std::rethrow_exception(std::exchange(mActionFailure, nullptr));
    }
}

void Win32WindowSystem::WaitMessage() {
    // The operator acts only when nothing else is pending, as a person reacts to what the screen shows.
    if (!mScript.empty() && !mActionPosted && HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_PAINT)) == 0) {
        mActionPosted = true;
        PostMessageW(Handle(), RunActionMessage, 0, 0);
        return;
    }
    // Otherwise it blocks until any input arrives, including input that was already in the queue
    // but had been seen.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32WindowSystem::Post(std::function<void()> task) {
    mPosted.push_back(std::move(task));
    // One message is posted per task, and each message runs one task in first-in, first-out order.
    PostMessageW(Handle(), RunPostedMessage, 0, 0);
}

void Win32WindowSystem::RunPosted() {
    if (mPosted.empty())
        return;
    // The task is removed before it runs, so it may Post again or re-enter the pump without seeing
    // itself.
    std::function<void()> task = std::move(mPosted.front());
    mPosted.pop_front();
    task();
}

uint32_t Win32WindowSystem::StartTimer(int32_t intervalMs, std::function<void()> tick) {
    if (intervalMs <= 0)
        Raise(err::InvalidCall, WindowErrorSource, "A timer needs a positive interval");
    // Ids come from a counter and are never reused while the system lives.
    const UINT_PTR id = mNextTimerId++;
    if (!SetTimer(Handle(), id, static_cast<UINT>(intervalMs), nullptr))
        Raise(err::InvalidCall, WindowErrorSource, "Cannot start a timer");
    // The tick is held in a shared_ptr so that RunTimer can keep it alive while StopTimer erases
    // the map entry.
    mTimers.emplace(id, std::make_shared<std::function<void()>>(std::move(tick)));
    return static_cast<uint32_t>(id);
}

void Win32WindowSystem::StopTimer(uint32_t id) {
    if (mTimers.erase(id) > 0)
        KillTimer(Handle(), id);
}

void Win32WindowSystem::RunTimer(UINT_PTR id) {
    const auto it = mTimers.find(id);
    if (it == mTimers.end())
        return;
    const auto tick = it->second; // the tick may stop its own timer
    (*tick)();
}

void Win32WindowSystem::RunAction() {
    // The flag is cleared first so the next idle WaitMessage can post the following action.
    mActionPosted = false;
    if (mScript.empty())
        return;
    Action action = std::move(mScript.front());
    mScript.pop_front();
    // The description is recorded before running, so a failing action is still listed as
    // performed.
    mPerformed.push_back(action.Description);
    try {
        action.Run(*mOperator);
    } catch (...) {
        // The error is kept for DoEvents to rethrow on the pumping side.
        mActionFailure = std::current_exception();
    }
}

// A posted task's or a timer tick's error goes to the uncaught error handler at the window base's guard.
LRESULT Win32WindowSystem::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case RunPostedMessage:
        RunPosted();
        return 0;
    case RunActionMessage:
        RunAction();
        return 0;
    case WM_TIMER:
        RunTimer(wParam);
        return 0;
    default:
        return DefWindowProcW(Handle(), message, wParam, lParam);
    }
}

TextExtent Win32WindowSystem::MeasureText(const Font& font, std::string_view text) {
    const SIZE size = mGdi.TextSize(font, text);
    // GDI measures in pixels, and the result is returned in twips.
    return TextExtent{mGdi.Twips(size.cx), mGdi.Twips(size.cy)};
}

int32_t Win32WindowSystem::WrappedTextHeight(const Font& font, std::string_view text, int32_t width) {
    // The width goes to pixels for wrapping, and the wrapped height comes back in twips.
    return mGdi.Twips(mGdi.WrappedHeight(font, text, mGdi.Pixels(width)));
}

std::string Win32WindowSystem::DefaultFontName() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return platform::win32::ToUtf8(font.lfFaceName);
}

TextExtent Win32WindowSystem::NonClientSize(const Form& form) {
    RECT rect{0, 0, 0, 0};
    // An existing window's real styles decide the frame size.
    if (FormWindow* window = WindowOf(form)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window->Handle(), GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window->Handle(), GWL_EXSTYLE));
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    } else if (form.BorderStyle() != border::None) {
        AdjustWindowRectEx(&rect, WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, FALSE, WS_EX_DLGMODALFRAME);
    }
    return TextExtent{mGdi.Twips(rect.right - rect.left), mGdi.Twips(rect.bottom - rect.top)};
}

ScreenArea Win32WindowSystem::WorkArea(const Form& form) {
    const FormWindow* window = WindowOf(form);
    const HMONITOR monitor = window ? MonitorFromWindow(window->Handle(), MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // If the monitor cannot be queried, the system work area is used instead.
    if (!GetMonitorInfoW(monitor, &info))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    // The window's own DPI converts the pixels when there is a window; otherwise GDI's DPI is
    // used.
    const int dpi = window ? window->Dpi() : mGdi.Dpi();
    const RECT& work = info.rcWork;
    return ScreenArea{Gdi::TwipsAt(work.left, dpi), Gdi::TwipsAt(work.top, dpi),
                      Gdi::TwipsAt(work.right - work.left, dpi), Gdi::TwipsAt(work.bottom - work.top, dpi)};
}

OperatorDriver& Win32WindowSystem::Driver() noexcept {
    return *mOperator;
}

void Win32WindowSystem::Enqueue(std::string description, std::function<void(OperatorDriver&)> action) {
    // Actions wait in mScript until WaitMessage posts RunActionMessage at an idle moment.
    mScript.push_back(Action{std::move(description), std::move(action)});
}

} // namespace tolvane::forms::win32
