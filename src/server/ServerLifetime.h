#pragma once

#include <cstdint>
#include <functional>

namespace tolvane::server {

// The life of the server process. Each object handed to a client and each LockServer(TRUE) holds the
// process. While nothing holds it the server stays idle for a while, so that a client that creates
// agent after agent is served by the running process; when the idle time runs out the server ends:
// in one step on its one thread it stops taking activations (its server reference is released, the
// class objects are suspended and withdrawn), so every activation from then on starts a new server,
// and the server's loop is told to end.
struct IdleTimes {
    uint32_t beforeFirstClientMs; // a server started for a client that never arrives
    uint32_t afterLastReleaseMs;  // the linger after the last object is released
};

// Starts the idle clock on the calling (main) thread's message loop. `withdraw` revokes the class
// objects; it is called once, when the server decides to end.
void StartServerLifetime(IdleTimes times, std::function<void()> withdraw);
void HoldProcess();
void ReleaseProcess();
// True once the server has decided to end: no new object may be made.
bool Ending() noexcept;
// True once the process should end (the same decision; the request also wakes the main thread with a
// message, so that whatever loop the window system runs comes back to the server's loop).
bool QuitRequested() noexcept;

} // namespace tolvane::server
