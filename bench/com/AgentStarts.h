#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane::bench {

// The server's linger (its registry value) for the benchmark's run; the value that was there before is
// put back at the end.
class LingerForRun {
public:
    explicit LingerForRun(uint32_t milliseconds);
    ~LingerForRun();
    LingerForRun(const LingerForRun&) = delete;
    LingerForRun& operator=(const LingerForRun&) = delete;

    void Set(uint32_t milliseconds);

private:
    std::optional<std::string> mPrevious;
};

// From CoCreateInstance of an agent (which starts the server) to its dialog window visible, with the
// moments of the server's start-up trace on the same clock; then an agent of the lingering server to its
// dialog visible (warm); against starting tolvane-bench-window until its window is visible, and against
// COM starting that program as a bare local server until its window is visible; `rounds` of each,
// alternating, each cold start with no server running. Prints one line per round and the medians.
void MeasureStartToWindow(int rounds);

// What a lingering server costs: an agent shown and released, then the server's working set and handles
// at the start and the end of `seconds` of its linger, between the lines "linger_start" and
// "linger_end" (scripts/bench-com.sh reads the server's CPU time between them).
void MeasureLinger(int seconds);

// The server's working set, handle and GDI/USER object counts while `count` agents are created, initialised
// (dialog shown), disabled, enabled, terminated and released one after another in one server process.
void MeasureAgentsInSequence(int count);

} // namespace tolvane::bench
