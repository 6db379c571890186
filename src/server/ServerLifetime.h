#pragma once

#include <cstdint>

namespace tolvane::server {

// The life of the server process. Each object handed to a client and each LockServer(TRUE) holds the
// process; when the last one lets go the class objects are suspended and the server's loop is told to
// end. A server that no client reaches within the grace period ends as well.
void HoldProcess();
void ReleaseProcess();
// Starts the grace period on the calling (main) thread's message loop.
void StartGracePeriod(uint32_t milliseconds);
// True once the process should end. The request wakes the main thread with a message, so that whatever
// loop the window system runs comes back to the server's loop.
bool QuitRequested() noexcept;

} // namespace tolvane::server
