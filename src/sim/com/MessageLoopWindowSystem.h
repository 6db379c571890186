#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "forms/headless/HeadlessWindowSystem.h"

namespace tolvane::com {

// The forms runtime on the thread's Win32 message loop: forms stay headless, but DoEvents dispatches the
// thread's window messages (incoming COM calls among them), posted tasks and timers run from that loop,
// and WaitMessage blocks in MsgWaitForMultipleObjectsEx, so a wait for the other process costs no CPU.
class MessageLoopWindowSystem : public forms::headless::HeadlessWindowSystem {
public:
    MessageLoopWindowSystem();
    ~MessageLoopWindowSystem() override;

    void DoEvents() override;
    void WaitMessage() override;
    void Post(std::function<void()> task) override;
    uint32_t StartTimer(int32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(uint32_t id) override;

    // Runs the message loop until WM_QUIT arrives (also when it arrived in a nested loop) or `done` is
    // true after an event; returns WM_QUIT's exit code or 0.
    int Run(const std::function<bool()>& done = {});
    bool QuitReceived() const noexcept { return mQuit; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);

    std::deque<std::function<void()>> mPosted;
    bool mQuit = false;
    int mExitCode = 0;
};

} // namespace tolvane::com
