#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::platform {

// The moments of a start, from the process's entry to its first dialog visible, in their order.
enum class StartupPhase {
    ProcessEntry,
    ComInitialised,
    ClassObjectsRegistered,
    AgentCreated,
    InitializeEntered,
    TextLibrariesLoaded, // the first text library of the process is loaded
    FormLoaded,          // the first form has run its Load
    WindowShown,         // the first form's window is shown
};

// Every phase with its name in the log, in order.
struct StartupPhaseName {
    StartupPhase phase;
    std::string_view name;
};
std::span<const StartupPhaseName> StartupPhases();

// The start-up trace: BeginStartupTrace at the process's entry notes ProcessEntry and starts the trace;
// NoteStartup notes each later phase the first time it is reached. Each moment is taken from a monotonic
// clock and written to the diagnostic log when it is on, as one line
//   "startup: NAME +MS ms (clock US us)"
// with the milliseconds since the entry and the clock in microseconds (the same clock in every process of
// the machine, so another program can place the moments beside its own). The trace ends with the first
// window shown. Without a begun trace (every program but the server, and the server after its start)
// NoteStartup does nothing.
void BeginStartupTrace();
void NoteStartup(StartupPhase phase);

// The monotonic clock of the trace, in microseconds.
int64_t StartupClockMicroseconds();

// A line of the trace read back: the phase's name, its milliseconds since the entry and its clock.
struct StartupLine {
    std::string name;
    double sinceEntryMs = 0;
    int64_t clockUs = 0;
};
// The trace moment that a diagnostic log line holds, if it holds one.
std::optional<StartupLine> ParseStartupLine(std::string_view line);

} // namespace tolvane::platform
