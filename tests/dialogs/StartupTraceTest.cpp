// The start-up trace of an agent's dialog: its moments in the diagnostic log, in the order of a start.
#include <algorithm>
#include <string>
#include <vector>

#include "DialogSession.h"
#include "platform/Diagnostics.h"
#include "platform/StartupTrace.h"

namespace tolvane::dialogstest {
namespace {

using platform::StartupLine;

std::vector<StartupLine> TraceLines(const platform::DiagnosticCapture& capture) {
    std::vector<StartupLine> lines;
    for (const std::string& line : capture.Lines())
        if (const auto parsed = platform::ParseStartupLine(line))
            lines.push_back(*parsed);
    return lines;
}

class StartupTraceTest : public DialogSession {};

// From the process's entry to the dialog shown, each moment the agent and its dialog pass is written
// once, in the order of a start, on a clock that never goes back. (COM and its class objects are the
// server's own moments, between the entry and the agent; its test runs under wine.) The second agent
// of the process starts without a trace: the start is over.
TEST_F(StartupTraceTest, AnAgentsStartIsTracedOnceInItsOrder) {
    const platform::DiagnosticCapture capture;
    platform::BeginStartupTrace();
    ASSERT_EQ(Start("Tolvane.TotalRunoutAgent", WorldWith({{"CIR1", 4}, {"PL1", 2}}, "CIR1")), VbTrue);

    const std::vector<StartupLine> lines = TraceLines(capture);
    std::vector<std::string> names;
    for (const StartupLine& line : lines)
        names.push_back(line.name);
    EXPECT_EQ(names, (std::vector<std::string>{"process-entry", "agent-created", "initialize-entered",
                                               "text-libraries-loaded", "form-loaded", "window-shown"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().sinceEntryMs, 0.0);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const StartupLine& a, const StartupLine& b) {
        return a.clockUs < b.clockUs;
    })) << "the moments stand in the order of the clock";
    for (const StartupLine& line : lines)
        EXPECT_NEAR(line.sinceEntryMs, static_cast<double>(line.clockUs - lines.front().clockUs) / 1e3, 0.1)
            << line.name;

    EndAgent();
    ASSERT_EQ(Start("Tolvane.TotalRunoutAgent", WorldWith({{"CIR1", 4}, {"PL1", 2}}, "CIR1")), VbTrue);
    EXPECT_EQ(TraceLines(capture).size(), lines.size()) << "no trace of a later agent";
}

// Log lines read back: only the trace's own lines are moments.
TEST(StartupLineTest, OnlyTheTracesLinesAreMoments) {
    const auto moment = platform::ParseStartupLine("startup: form-loaded +12.5 ms (clock 987654321 us)");
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->name, "form-loaded");
    EXPECT_EQ(moment->sinceEntryMs, 12.5);
    EXPECT_EQ(moment->clockUs, 987654321);
    for (const char* other :
         {"RelationAgent.Initialize: 429 form-loaded +1.0 ms (clock 5 us)", "startup: form-loaded",
          "startup: form-loaded +x ms (clock 5 us)", "startup: form-loaded +1.0 ms (clock us)"})
        EXPECT_FALSE(platform::ParseStartupLine(other)) << other;
}

} // namespace
} // namespace tolvane::dialogstest
