#include "server/ServerLifetime.h"

#include <windows.h>

#include <objbase.h>

namespace tolvane::server {

namespace {
bool gbClientArrived = false;
bool gbQuit = false;
DWORD gMainThread = 0;

void RequestQuit() {
    gbQuit = true;
    PostThreadMessageW(gMainThread, WM_NULL, 0, 0);
}

void CALLBACK OnGraceElapsed(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (gbClientArrived)
        return;
    CoSuspendClassObjects();
    RequestQuit();
}
} // namespace

void HoldProcess() {
    gbClientArrived = true;
    CoAddRefServerProcess();
}

void ReleaseProcess() {
    if (CoReleaseServerProcess() == 0)
        RequestQuit();
}

void StartGracePeriod(uint32_t milliseconds) {
    gMainThread = GetCurrentThreadId();
    SetTimer(nullptr, 0, milliseconds, &OnGraceElapsed);
}

bool QuitRequested() noexcept {
    return gbQuit;
}

} // namespace tolvane::server
