#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/OperatorDriver.h"
#include "forms/OperatorScript.h"
#include "forms/WindowSystem.h"
#include "forms/headless/ExternalInbox.h"

namespace tolvane::forms::headless {

class Operator;

// A control's or form's record in the headless system; counts the notifications it received so that
// tests can check that a control tells its backend about changes.
class HeadlessPeer : public Peer {
public:
    void PropertyChanged(Property property) override { ++mCounts[static_cast<size_t>(property)]; }
    int Count(Property property) const noexcept { return mCounts[static_cast<size_t>(property)]; }

private:
    std::array<int, static_cast<size_t>(Property::Focus) + 1> mCounts{};
};

// The portable window system: no windows, deterministic, virtual time. Messages are posted tasks,
// timers and operator actions. An operator script (a queue of actions) plays the person at the
// screen: the message loop takes its next action whenever nothing else is pending, so that a script can
// answer modal forms as they open. A wait with only timers pending advances the virtual clock to the
// next timer at once; a wait with nothing pending at all raises an error instead of hanging.
class HeadlessWindowSystem : public WindowSystem, public OperatedSystem {
public:
    HeadlessWindowSystem();
    ~HeadlessWindowSystem() override;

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
    std::string DefaultFontName() override { return "Headless Sans"; }
    TextExtent NonClientSize(const Form& form) override;
    // The whole screen of the screen service, unless a test set another work area.
    ScreenArea WorkArea(const Form& form) override;
    void SetWorkArea(std::optional<ScreenArea> area) noexcept { mWorkArea = area; }
    // The form's address: distinct for every form alive.
    std::uintptr_t WindowHandle(Form& form) override { return reinterpret_cast<std::uintptr_t>(&form); }
    void SetScreenPointer(Pointer pointer) override;
    Pointer ScreenPointer() const override { return mPointer; }
    // Every change of the screen's pointer so far, in order.
    const std::vector<Pointer>& PointerChanges() const noexcept { return mPointerChanges; }

    // Virtual time in milliseconds since the system was created.
    int64_t Now() const noexcept { return mNow; }
    // Advances the virtual clock by `ms`, firing every timer that falls due on the way.
    void Advance(int64_t ms);
    // How long virtual time may run on timers alone before a wait counts as hopeless (default one hour).
    void SetIdleTimeLimit(int64_t ms) noexcept { mIdleLimit = ms; }

    // The form that has the focus: the topmost modal form while one is open, else the front form.
    Form* ActiveForm() const noexcept override { return mActive; }
    Form* FindForm(std::string_view name) const noexcept override;
    // Visible forms from back to front.
    const std::vector<Form*>& ZOrder() const noexcept { return mZOrder; }
    bool IsTopmost(const Form& form) const noexcept;
    Form* BlockingModal(const Form& form) const noexcept override;

    // Tasks from other threads: a source opened on this inbox makes waits block until it posts.
    ExternalInbox& Inbox() noexcept { return mInbox; }

    // The synchronous driver, for unit tests.
    headless::Operator& Operator() noexcept { return *mOperator; }
    OperatorDriver& Driver() noexcept override;
    void Enqueue(std::string description, std::function<void(OperatorDriver&)> action) override;
    size_t PendingActions() const noexcept override { return mScript.size(); }
    void ClearScript() noexcept override { mScript.clear(); }
    const std::vector<std::string>& PerformedActions() const noexcept override { return mPerformed; }

private:
    struct Action {
        std::string Description;
        std::function<void(OperatorDriver&)> Run;
    };
    struct TimerEntry {
        int32_t Interval;
        int64_t Due;
        std::shared_ptr<std::function<void()>> Tick;
    };
    class FormPeer;

    void Forget(Form& form) noexcept;
    void MoveToFront(Form& form);
    void ActivateTop();
    bool AnyTimerDue() const noexcept;
    bool FireDueTimers();

    int64_t mNow = 0;
    int64_t mLastActivity = 0;
    int64_t mIdleLimit = 3'600'000;
    uint32_t mNextTimerId = 1;
    std::map<uint32_t, TimerEntry> mTimers;
    std::deque<std::function<void()>> mPosted;
    std::deque<Action> mScript;
    std::deque<Action> mInput;
    std::vector<std::string> mPerformed;
    std::vector<Form*> mLoaded;
    std::vector<Form*> mZOrder;
    std::vector<Form*> mTopmost;
    std::vector<Form*> mModal;
    Form* mActive = nullptr;
    Pointer mPointer = Pointer::Normal;
    std::vector<Pointer> mPointerChanges;
    std::optional<ScreenArea> mWorkArea;
    std::unique_ptr<headless::Operator> mOperator;
    ExternalInbox mInbox;
};

} // namespace tolvane::forms::headless
