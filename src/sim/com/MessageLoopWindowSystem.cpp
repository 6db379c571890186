/*
 * Runs the headless forms runtime on the thread's Win32 message loop. Posted tasks queue in
 * mPosted, and DoEvents runs them before it dispatches window messages. Timers are thread timers
 * whose callbacks are looked up by id in one static map. WaitMessage blocks only when no task,
 * quit or script action is pending.
 */
#include "sim/com/MessageLoopWindowSystem.h"

#include "automation/Error.h"
#include "forms/UncaughtError.h"

namespace tolvane::com {

namespace {
// Timer callbacks by Win32 timer id; thread timers carry no context of their own.
std::map<UINT_PTR, std::shared_ptr<std::function<void()>>>& Timers() {
    static std::map<UINT_PTR, std::shared_ptr<std::function<void()>>> timers;
    return timers;
}
} // namespace

MessageLoopWindowSystem::MessageLoopWindowSystem() = default;

MessageLoopWindowSystem::~MessageLoopWindowSystem() {
    // Kills every timer in the static map and empties it, so a later WM_TIMER finds no callback in
    // OnTimer.
    for (const auto& [id, tick] : Timers())
        KillTimer(nullptr, id);
    Timers().clear();
}

void CALLBACK MessageLoopWindowSystem::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found == Timers().end())
        return;
    const std::shared_ptr<std::function<void()>> tick = found->second; // the tick may stop its timer
    forms::RunGuarded(*tick);
}

void MessageLoopWindowSystem::DoEvents() {
    // n is the queue's size on entry, so tasks posted while these run wait for the next DoEvents
    // instead of extending this loop.
    for (size_t n = mPosted.size(); n > 0 && !mPosted.empty(); --n) {
        std::function<void()> task = std::move(mPosted.front());
        mPosted.pop_front();
        forms::RunGuarded(task);
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // mQuit stays set, so every later WaitMessage returns at once and Run's wait ends.
            mQuit = true;
            mExitCode = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    HeadlessWindowSystem::DoEvents();
}

void MessageLoopWindowSystem::WaitMessage() {
    if (!mPosted.empty() || mQuit)
        return;
    if (PendingActions() > 0) {
        HeadlessWindowSystem::WaitMessage(); // an operator script's next action
        return;
    }
    // MWMO_INPUTAVAILABLE also wakes for input that an earlier peek saw but left queued, so a
    // message that arrived before this call is not slept through.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void MessageLoopWindowSystem::Post(std::function<void()> task) {
    mPosted.push_back(std::move(task));
    // Wakes a wait that is already blocked in another loop of this thread.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

uint32_t MessageLoopWindowSystem::StartTimer(int32_t intervalMs, std::function<void()> tick) {
    if (intervalMs <= 0)
        Raise(err::InvalidCall, "WindowSystem.StartTimer", "A timer needs a positive interval");
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), &OnTimer);
    if (id == 0)
        Raise(err::InvalidCall, "WindowSystem.StartTimer", "No timer is available");
    Timers()[id] = std::make_shared<std::function<void()>>(std::move(tick));
    return static_cast<uint32_t>(id);
}

void MessageLoopWindowSystem::StopTimer(uint32_t id) {
    KillTimer(nullptr, id);
    Timers().erase(id);
}

int MessageLoopWindowSystem::Run(const std::function<bool()>& done) {
    WaitUntil([&] { return mQuit || (done && done()); });
    return mExitCode;
}

} // namespace tolvane::com
