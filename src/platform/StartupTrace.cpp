/*
 * Records each start-up moment of a process once, as text lines in the diagnostic log, and reads
 * such lines back. BeginStartupTrace resets the shared trace state and notes the entry.
 * NoteStartup notes each later phase once, until WindowShown closes the trace. Each line carries
 * the time since the entry and the raw clock, and ParseStartupLine recovers both.
 */
#include "platform/StartupTrace.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/Diagnostics.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace tolvane::platform {

namespace {

constexpr std::string_view kWhere = "startup";

// Indexed by the phase's enum value, so the entries must stay in the enum's order.
constexpr StartupPhaseName kPhases[] = {
    {StartupPhase::ProcessEntry, "process-entry"},
    {StartupPhase::ComInitialised, "com-initialised"},
    {StartupPhase::ClassObjectsRegistered, "class-objects-registered"},
    {StartupPhase::AgentCreated, "agent-created"},
    {StartupPhase::InitializeEntered, "initialize-entered"},
    {StartupPhase::TextLibrariesLoaded, "text-libraries-loaded"},
    {StartupPhase::FormLoaded, "form-loaded"},
    {StartupPhase::WindowShown, "window-shown"},
};
constexpr size_t kPhaseCount = std::size(kPhases);

struct Trace {
    bool begun = false;
    int64_t entryUs = 0;
    std::array<bool, kPhaseCount> noted{};
};
Trace gTrace;

void Note(StartupPhase phase, int64_t nowUs) {
    const auto index = static_cast<size_t>(phase);
    gTrace.noted[index] = true;
    // snprintf truncates a longer line. Example: entry at clock 1000000 and now 1012345 give
    // "form-loaded +12.3 ms (clock 1012345 us)".
    char text[96];
    std::snprintf(text, sizeof text, "%s +%.1f ms (clock %lld us)", kPhases[index].name.data(),
                  static_cast<double>(nowUs - gTrace.entryUs) / 1e3, static_cast<long long>(nowUs));
    Diagnose(kWhere, text);
}

} // namespace

std::span<const StartupPhaseName> StartupPhases() {
    return kPhases;
}

int64_t StartupClockMicroseconds() {
#ifdef _WIN32
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Counter ticks become microseconds through a double: ticks times one million over ticks per
    // second.
    return static_cast<int64_t>(static_cast<double>(now.QuadPart) * 1e6 /
                                static_cast<double>(frequency.QuadPart));
#else
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

void BeginStartupTrace() {
    // Replaces the whole state, so a second call starts the trace over with every phase unnoted.
    gTrace = Trace{};
    gTrace.begun = true;
    gTrace.entryUs = StartupClockMicroseconds();
    Note(StartupPhase::ProcessEntry, gTrace.entryUs);
}

void NoteStartup(StartupPhase phase) {
    // ProcessEntry is already noted by BeginStartupTrace, so asking for it again does nothing.
    if (!gTrace.begun || gTrace.noted[static_cast<size_t>(phase)])
        return;
    Note(phase, StartupClockMicroseconds());
    if (phase == StartupPhase::WindowShown)
        gTrace.begun = false; // the start is over
}

std::optional<StartupLine> ParseStartupLine(std::string_view line) {
    const std::string prefix = std::string(kWhere) + ": ";
    if (!line.starts_with(prefix))
        return std::nullopt;
    line.remove_prefix(prefix.size());
    StartupLine parsed;
    // The name ends at the first " +". sscanf reads the number after it and stops at " ms", and
    // from_chars reads the digits after "(clock " and stops at " us)".
    const size_t nameEnd = line.find(" +");
    const size_t clockAt = line.find("(clock ");
    if (nameEnd == std::string_view::npos || clockAt == std::string_view::npos)
        return std::nullopt;
    parsed.name = line.substr(0, nameEnd);
    const std::string_view since = line.substr(nameEnd + 2);
    const std::string_view clock = line.substr(clockAt + 7);
    if (std::sscanf(std::string(since).c_str(), "%lf", &parsed.sinceEntryMs) != 1)
        return std::nullopt;
    if (std::from_chars(clock.data(), clock.data() + clock.size(), parsed.clockUs).ec != std::errc())
        return std::nullopt;
    return parsed;
}

} // namespace tolvane::platform
