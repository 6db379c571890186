#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/OperatorDriver.h"
#include "forms/WindowSystem.h"
#include "forms/win32/Gdi.h"
#include "forms/win32/Handles.h"
#include "forms/win32/WindowBase.h"

namespace tolvane::forms::win32 {

class ControlWindow;
class FormWindow;
class Win32Operator;

// The Windows window system: each form a top-level window, each control a child window or common
// control, events from real window messages. Posted tasks and timers arrive as messages of the system's
// own hidden message-only window (its WindowBase); waits block in MsgWaitForMultipleObjectsEx. Queued
// operator actions run, one at a time, when the thread's queue is empty, so that a script can answer
// modal forms as they open.
class Win32WindowSystem : public WindowSystem, public OperatedSystem, private WindowBase<Win32WindowSystem> {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    std::unique_ptr<Peer> CreatePeer(Form& form) override;
    std::unique_ptr<Peer> CreatePeer(Control& control) override;
    void ShowModeless(Form& form) override;
    void ShowModal(Form& form) override;
    void HideForm(Form& form) override;
    int ModalDepth() const override { return static_cast<int>(mModal.size()); }
    void BringToFront(Form& form) override;
    void SetTopmost(Form& form, bool topmost) override;

    void DoEvents() override;
    void WaitMessage() override;
    void Post(std::function<void()> task) override;
    uint32_t StartTimer(int32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(uint32_t id) override;

    TextExtent MeasureText(const Font& font, std::string_view text) override;
    int32_t WrappedTextHeight(const Font& font, std::string_view text, int32_t width) override;
    std::string DefaultFontName() override;
    TextExtent NonClientSize(const Form& form) override;
    // The work area of the monitor nearest to the form's window, in twips at the window's DPI.
    ScreenArea WorkArea(const Form& form) override;
    std::uintptr_t WindowHandle(Form& form) override;
    void SetScreenPointer(Pointer pointer) override;
    Pointer ScreenPointer() const override { return mPointer; }

    OperatorDriver& Driver() noexcept override;
    void Enqueue(std::string description, std::function<void(OperatorDriver&)> action) override;
    size_t PendingActions() const noexcept override { return mScript.size(); }
    void ClearScript() noexcept override { mScript.clear(); }
    const std::vector<std::string>& PerformedActions() const noexcept override { return mPerformed; }

    // For the peers and the operator.
    Gdi& Graphics() noexcept { return mGdi; }
    HWND OwnerWindow() const noexcept { return mOwner.get(); }
    static FormWindow* WindowOf(const Form& form) noexcept;
    static ControlWindow* WindowOf(const Control& control) noexcept;
    // The topmost open modal form, else the active window's form.
    Form* ActiveForm() const noexcept override;
    Form* FindForm(std::string_view name) const noexcept override;
    Form* BlockingModal(const Form& form) const noexcept override;
    void Forget(FormWindow& window) noexcept;

private:
    struct Action {
        std::string Description;
        std::function<void(OperatorDriver&)> Run;
    };
    // An open modal form, the window that was active before it and the windows it disabled.
    struct ModalBlock {
        Form* Modal;
        HWND ActiveBefore;
        std::vector<HWND> Disabled;
    };
    friend class WindowBase<Win32WindowSystem>;
    static constexpr WindowClass Class{L"TolvaneMessages"};
    static void EnableBlocked(ModalBlock& block) noexcept;
    static void ReturnActivation(const ModalBlock& block) noexcept;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void RunPosted();
    void RunTimer(UINT_PTR id);
    void RunAction();
    bool Dispatch(MSG& message);

    Gdi mGdi;
    OwnedWindow mOwner;
    std::deque<std::function<void()>> mPosted;
    std::map<UINT_PTR, std::shared_ptr<std::function<void()>>> mTimers;
    UINT_PTR mNextTimerId = 1;
    std::deque<Action> mScript;
    bool mActionPosted = false;
    // An operator action's error belongs to whoever runs the script: it crosses the window procedure
    // as a value and DoEvents raises it again.
    std::exception_ptr mActionFailure;
    std::vector<std::string> mPerformed;
    std::vector<FormWindow*> mForms;
    std::vector<ModalBlock*> mModal;
    Pointer mPointer = Pointer::Normal;
    std::unique_ptr<Win32Operator> mOperator;
};

} // namespace tolvane::forms::win32
