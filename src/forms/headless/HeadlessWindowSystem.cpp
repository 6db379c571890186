/*
 * Runs the forms library without real windows, keeping forms in plain pointer lists (loaded,
 * z-order from back to front, topmost, modal stack) and time as a virtual millisecond counter.
 * DoEvents runs posted and inbox tasks, fires due timers and performs queued operator actions.
 * WaitMessage decides what the next DoEvents will find: pending work first, then one script
 * action, then a block on the inbox while external sources are open, else a jump of the clock to
 * the next timer. FormPeer ties a form's list entries to its peer's lifetime.
 */
#include "forms/headless/HeadlessWindowSystem.h"

#include <algorithm>
#include <utility>

#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/UncaughtError.h"
#include "forms/headless/Operator.h"
#include "forms/headless/TextMetric.h"
#include "platform/ScopeExit.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace tolvane::forms::headless {

namespace {
constexpr const char* Source = "HeadlessWindowSystem";

// std::erase drops every occurrence, so a form pushed twice is still removed completely.
void Remove(std::vector<Form*>& list, const Form* form) {
    std::erase(list, form);
}
} // namespace

// A form's record: forgets the form when its window goes (unload or destruction).
class HeadlessWindowSystem::FormPeer : public HeadlessPeer {
public:
    FormPeer(HeadlessWindowSystem& system, Form& form) : mSystem(system), mForm(form) {}
    // Destroying the peer is how the system learns that a form went away; Forget leaves mModal
    // alone because ShowModal's scope guard pops the form when its wait ends.
    ~FormPeer() override { mSystem.Forget(mForm); }

private:
    HeadlessWindowSystem& mSystem;
    Form& mForm;
};

HeadlessWindowSystem::HeadlessWindowSystem() : mOperator(std::make_unique<headless::Operator>(*this)) {}
HeadlessWindowSystem::~HeadlessWindowSystem() = default;

std::unique_ptr<Peer> HeadlessWindowSystem::CreatePeer(Form& form) {
    mLoaded.push_back(&form);
    return std::make_unique<FormPeer>(*this, form);
}

std::unique_ptr<Peer> HeadlessWindowSystem::CreatePeer(Control&) {
    return std::make_unique<HeadlessPeer>();
}

void HeadlessWindowSystem::Forget(Form& form) noexcept {
    Remove(mLoaded, &form);
    Remove(mZOrder, &form);
    Remove(mTopmost, &form);
    if (mActive == &form)
        mActive = nullptr;
    // A modal loop of this form sees it gone and pops it itself.
}

void HeadlessWindowSystem::MoveToFront(Form& form) {
    Remove(mZOrder, &form);
    mZOrder.push_back(&form);
}

// A modal form counts only while it is in the z-order, so a hidden modal form is passed over and
// the one beneath it, or else the front form, becomes active.
void HeadlessWindowSystem::ActivateTop() {
    Form* top = nullptr;
    for (auto it = mModal.rbegin(); it != mModal.rend() && !top; ++it)
        if (std::find(mZOrder.begin(), mZOrder.end(), *it) != mZOrder.end())
            top = *it;
    if (!top && !mZOrder.empty())
        top = mZOrder.back();
    if (top == mActive)
        return;
    Form* previous = mActive;
    mActive = top;
    if (previous && std::find(mZOrder.begin(), mZOrder.end(), previous) != mZOrder.end())
        RunGuarded([previous] { previous->OnDeactivated(); });
    // Re-checking mActive skips Activated when the previous form's Deactivated handler already
    // changed the active form.
    if (top && mActive == top)
        RunGuarded([top] { top->OnActivated(); });
}

void HeadlessWindowSystem::ShowModeless(Form& form) {
    MoveToFront(form);
    ActivateTop();
}

void HeadlessWindowSystem::ShowModal(Form& form) {
    // The weak token lets the wait notice a form destroyed inside its own modal loop;
    // life.expired() is tested first, so the form is never touched once it is gone.
    const std::weak_ptr<void> life = form.LifeToken();
    mModal.push_back(&form);
    // The guard pops the form on every exit, including an error thrown from the wait, so
    // ModalDepth stays right.
    const ScopeExit pop([this, &form] { std::erase(mModal, &form); });
    MoveToFront(form);
    ActivateTop();
    WaitUntil([&] { return life.expired() || !form.IsLoaded() || !form.Visible(); });
}

// Clearing mActive before ActivateTop means the hidden form gets no Deactivated and the next form
// is activated as a change.
void HeadlessWindowSystem::HideForm(Form& form) {
    Remove(mZOrder, &form);
    if (mActive == &form)
        mActive = nullptr;
    ActivateTop();
}

// Only a shown form can be raised; a hidden form stays hidden.
void HeadlessWindowSystem::BringToFront(Form& form) {
    if (std::find(mZOrder.begin(), mZOrder.end(), &form) == mZOrder.end())
        return;
    MoveToFront(form);
    ActivateTop();
}

void HeadlessWindowSystem::SetTopmost(Form& form, bool topmost) {
    Remove(mTopmost, &form);
    if (topmost)
        mTopmost.push_back(&form);
}

bool HeadlessWindowSystem::IsTopmost(const Form& form) const noexcept {
    return std::find(mTopmost.begin(), mTopmost.end(), &form) != mTopmost.end();
}

Form* HeadlessWindowSystem::FindForm(std::string_view name) const noexcept {
    for (Form* form : mLoaded)
        if (form->Name() == name)
            return form;
    return nullptr;
}

// Walks the modal stack from the newest: reaching `form` itself means nothing above it blocks; a
// visible modal form above it does. Example: modal stack A, B both visible gives B for A, null for
// B, and B for a modeless form C.
Form* HeadlessWindowSystem::BlockingModal(const Form& form) const noexcept {
    for (auto it = mModal.rbegin(); it != mModal.rend(); ++it) {
        if (*it == &form)
            return nullptr;
        if (std::find(mZOrder.begin(), mZOrder.end(), *it) != mZOrder.end())
            return *it;
    }
    return nullptr;
}

// Only real changes are recorded, so setting the same pointer twice adds one entry.
void HeadlessWindowSystem::SetScreenPointer(Pointer pointer) {
    if (pointer != mPointer)
        mPointerChanges.push_back(pointer);
    mPointer = pointer;
}

void HeadlessWindowSystem::Post(std::function<void()> task) {
    mPosted.push_back(std::move(task));
}

// Ids start at 1 and only grow, so a stopped id is not reused; a timer started at 500 with
// interval 100 first falls due at 600.
uint32_t HeadlessWindowSystem::StartTimer(int32_t intervalMs, std::function<void()> tick) {
    if (intervalMs <= 0)
        tolvane::Raise(err::InvalidCall, Source, "A timer needs a positive interval");
    const uint32_t id = mNextTimerId++;
    mTimers.emplace(id, TimerEntry{intervalMs, mNow + intervalMs,
                                   std::make_shared<std::function<void()>>(std::move(tick))});
    return id;
}

void HeadlessWindowSystem::StopTimer(uint32_t id) {
    mTimers.erase(id);
}

bool HeadlessWindowSystem::AnyTimerDue() const noexcept {
    return std::any_of(mTimers.begin(), mTimers.end(), [&](const auto& t) { return t.second.Due <= mNow; });
}

// Due timers are collected and sorted by due time, then id, before any tick runs, so ticks fire in
// time order and a tick may start or stop timers without upsetting the loop.
bool HeadlessWindowSystem::FireDueTimers() {
    std::vector<std::pair<int64_t, uint32_t>> due;
    for (const auto& [id, timer] : mTimers)
        if (timer.Due <= mNow)
            due.emplace_back(timer.Due, id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        const auto it = mTimers.find(id);
        if (it == mTimers.end())
            continue; // stopped by an earlier tick
        // A late timer fires once and then keeps its rhythm from now, as a window timer does.
        it->second.Due = mNow + it->second.Interval;
        // Copying the shared pointer keeps the callback alive if the tick stops its own timer and
        // erases the map entry while running.
        const auto tick = it->second.Tick;
        RunGuarded(*tick);
    }
    return !due.empty();
}

void HeadlessWindowSystem::DoEvents() {
    mInbox.TakeAll(mPosted);
    // Bounding the loop by the count at the start makes tasks posted by a running task wait for
    // the next pass instead of looping forever.
    for (size_t n = mPosted.size(); n > 0 && !mPosted.empty(); --n) {
        std::function<void()> task = std::move(mPosted.front());
        mPosted.pop_front();
        mLastActivity = mNow;
        RunGuarded(task);
    }
    FireDueTimers();
    while (!mInput.empty()) {
        Action action = std::move(mInput.front());
        mInput.pop_front();
        mLastActivity = mNow;
        // Each performed action is recorded before it runs, so a refused or failing action still
        // appears in PerformedActions.
        mPerformed.push_back(action.Description);
        action.Run(*mOperator);
    }
}

// A script action is moved into mInput only when no task, input or due timer is pending, so a form
// opened by a task or timer is already up when the script answers it.
void HeadlessWindowSystem::WaitMessage() {
    mInbox.TakeAll(mPosted);
    if (!mPosted.empty() || !mInput.empty() || AnyTimerDue())
        return;
    if (!mScript.empty()) {
        mInput.push_back(std::move(mScript.front()));
        mScript.pop_front();
        return;
    }
    if (mInbox.HasSources()) {
        mInbox.Wait();
        mInbox.TakeAll(mPosted);
        return;
    }
    // With no task, action, source or timer, nothing could ever end the wait, so it raises instead
    // of hanging.
    if (mTimers.empty())
        tolvane::Raise(
            err::InvalidCall, Source,
            "The application waits for a message that can never arrive: no task is posted, no timer "
            "runs and no operator action is queued");
    int64_t next = mTimers.begin()->second.Due;
    for (const auto& [id, timer] : mTimers)
        next = std::min(next, timer.Due);
    // Example with the default limit 3,600,000: last activity at 0 and the next timer due at
    // 3,600,001 raises; a timer due at 3,600,000 moves the clock there for the next DoEvents to
    // fire.
    if (next - mLastActivity > mIdleLimit)
        tolvane::Raise(
            err::InvalidCall, Source,
            "The application waits for a message that can never arrive: only timers have fired for " +
                std::to_string(next - mLastActivity) + " ms and no operator action is queued");
    mNow = next;
}

// Steps the clock from due time to due time, so each tick sees its own time: now 0, a 300 ms timer
// and Advance(1000) fire at 300, 600 and 900, then the clock rests at 1000.
void HeadlessWindowSystem::Advance(int64_t ms) {
    const int64_t end = mNow + ms;
    while (true) {
        int64_t next = end;
        for (const auto& [id, timer] : mTimers)
            next = std::min(next, timer.Due);
        mNow = std::max(mNow, next);
        FireDueTimers();
        if (next >= end)
            break;
    }
    mNow = end;
}

TextExtent HeadlessWindowSystem::MeasureText(const Font& font, std::string_view text) {
    return TextExtent{TextWidth(font, text), TextHeight(font, text)};
}

int32_t HeadlessWindowSystem::WrappedTextHeight(const Font& font, std::string_view text, int32_t width) {
    return WrappedLineCount(font, text, width) * LineHeight(font);
}

// Frames of 60 twips (4 pixels) on each side and a title bar of 330 twips (22 pixels).
TextExtent HeadlessWindowSystem::NonClientSize(const Form& form) {
    // 120 is 60 on each side; 450 is 60 above, 60 below and 330 of title bar.
    if (form.BorderStyle() == border::None)
        return TextExtent{0, 0};
    return TextExtent{120, 120 + 330};
}

ScreenArea HeadlessWindowSystem::WorkArea(const Form&) {
    if (mWorkArea)
        return *mWorkArea;
    // Without a work area set by a test, the platform screen service gives the whole screen.
    const platform::Screen& screen = platform::Service<platform::Screen>();
    return ScreenArea{0, 0, screen.WidthTwips(), screen.HeightTwips()};
}

OperatorDriver& HeadlessWindowSystem::Driver() noexcept {
    return *mOperator;
}

// Actions wait in mScript until WaitMessage moves them, one at a time, into mInput.
void HeadlessWindowSystem::Enqueue(std::string description, std::function<void(OperatorDriver&)> action) {
    mScript.push_back(Action{std::move(description), std::move(action)});
}

} // namespace tolvane::forms::headless
