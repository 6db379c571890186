/*
 * Holds the one process-wide WindowSystem pointer, which install and lookup read and write without
 * locking, and runs the message wait shared by all loops.
 */
#include "forms/WindowSystem.h"

#include "automation/Error.h"
#include "forms/InputObserver.h"
#include "forms/UncaughtError.h"

namespace tolvane::forms {

namespace {
WindowSystem*& Installed() {
    static WindowSystem* system = nullptr;
    return system;
}
} // namespace

void WindowSystem::WaitUntil(const std::function<bool()>& done) {
    const NestedLoopScope loop;
    while (!done()) {
        DoEvents();
        // A RunAborted held by an event boundary during DoEvents is raised here and leaves the
        // loop.
        RaiseHeldAbort();
        // Rechecked before blocking, because the events just processed may have met the condition,
        // and WaitMessage would otherwise wait for a later message.
        if (done())
            return;
        WaitMessage();
    }
}

WindowSystem& CurrentWindowSystem() {
    WindowSystem* system = Installed();
    if (!system)
        Raise(err::InvalidCall, "Forms", "No window system is installed");
    return *system;
}

bool HasWindowSystem() noexcept {
    return Installed() != nullptr;
}

WindowSystem* InstallWindowSystem(WindowSystem* system) noexcept {
    WindowSystem* previous = Installed();
    Installed() = system;
    return previous;
}

} // namespace tolvane::forms
