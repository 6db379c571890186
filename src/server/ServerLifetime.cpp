#include "server/ServerLifetime.h"

#include <windows.h>

#include <objbase.h>
#include <utility>

namespace tolvane::server {

namespace {
struct Lifetime {
    IdleTimes times{};
    std::function<void()> withdraw;
    DWORD mainThread = 0;
    uint32_t holds = 0;
    UINT_PTR idleTimer = 0;
    bool ending = false;
};
Lifetime gLifetime;

void StopIdleClock() {
    if (gLifetime.idleTimer) {
        KillTimer(nullptr, gLifetime.idleTimer);
        gLifetime.idleTimer = 0;
    }
}

// Ends the server. On the one thread no activation can arrive between these steps. Releasing the
// lifetime's own server reference suspends the class objects where the system does so; they are
// suspended and revoked explicitly as well, because not every COM runtime suspends them there.
void End() {
    StopIdleClock();
    gLifetime.ending = true;
    CoReleaseServerProcess();
    CoSuspendClassObjects();
    if (gLifetime.withdraw)
        std::exchange(gLifetime.withdraw, nullptr)();
    PostThreadMessageW(gLifetime.mainThread, WM_NULL, 0, 0);
}

void CALLBACK OnIdleElapsed(HWND, UINT, UINT_PTR, DWORD) {
    if (gLifetime.holds == 0 && !gLifetime.ending)
        End();
    else
        StopIdleClock();
}

void StartIdleClock(uint32_t milliseconds) {
    StopIdleClock();
    if (milliseconds == 0) {
        End();
        return;
    }
    gLifetime.idleTimer = SetTimer(nullptr, 0, milliseconds, &OnIdleElapsed);
    if (!gLifetime.idleTimer)
        End(); // without a timer the server could never end by itself
}
} // namespace

void StartServerLifetime(IdleTimes times, std::function<void()> withdraw) {
    gLifetime.times = times;
    gLifetime.withdraw = std::move(withdraw);
    gLifetime.mainThread = GetCurrentThreadId();
    CoAddRefServerProcess(); // the lifetime's own reference, released when the server ends
    StartIdleClock(times.beforeFirstClientMs);
}

void HoldProcess() {
    ++gLifetime.holds;
    StopIdleClock();
}

void ReleaseProcess() {
    if (gLifetime.holds > 0 && --gLifetime.holds == 0 && !gLifetime.ending)
        StartIdleClock(gLifetime.times.afterLastReleaseMs);
}

bool Ending() noexcept {
    return gLifetime.ending;
}

bool QuitRequested() noexcept {
    return gLifetime.ending && gLifetime.holds == 0;
}

} // namespace tolvane::server
