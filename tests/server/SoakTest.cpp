// The server through COM for a long session: 200 agents of every kind created, initialised (their dialog
// shown), disabled and enabled, terminated and released one after another in one server process.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "agent/AgentClasses.h"
#include "bench/com/AgentSession.h"
#include "com/Apartment.h"
#include "forms/WindowSystem.h"
#include "platform/win32/LiveGdiObjects.h"
#include "sim/com/MessageLoopWindowSystem.h"

namespace tolvane::servertest {
namespace {

using bench::ServerSample;

constexpr int kAgents = 200;
// The warm-up window (after the first dialogs of each kind have loaded their texts and pictures) and the
// window at the end, compared by their medians: 1-based agent numbers.
constexpr int kWarmFirst = 20;
constexpr int kWarmLast = 40;
constexpr int kEndFirst = 180;
// A leak of one handle per agent grows the count by 160 between the windows; the count may move by a few
// handles that the system itself opens and closes.
constexpr long kHandleTolerance = 40;
// The GDI objects, image lists and device contexts the server holds through its owners are counted
// exactly; after the warm-up only a font or picture that a dialog needs for the first time adds to them.
constexpr long kGdiObjectTolerance = 10;
// A leak of 16 KB per agent grows the working set by 2.5 MB between the windows; wine's heaps move it in
// steps of about 0.5 MB.
constexpr long long kWorkingSetToleranceKb = 2'048;

template <typename Field>
long long Median(const std::vector<ServerSample>& samples, int first, int last, Field field) {
    std::vector<long long> values;
    for (int i = first; i <= last; ++i)
        values.push_back(static_cast<long long>(samples[static_cast<size_t>(i - 1)].*field));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WaitForNoServer()) << "a server of an earlier test is still running";
        ASSERT_EQ(RunServer(L"/RegServer"), 0u);
        // The server ends as soon as its last agent is released.
        SetServerLinger("0");
    }
    void TearDown() override {
        EXPECT_EQ(RunServer(L"/UnregServer"), 0u);
        ClearServerLinger();
    }

    const com::Apartment mApartment;
    com::MessageLoopWindowSystem mWindows;
    const forms::WindowSystemScope mScope{mWindows};
};

// The server's own counts of GDI objects, one line per agent it released, in the order of the releases.
std::vector<platform::win32::GdiObjectCounts> GdiObjectsAfterEachAgent(const bench::ServerLog& log) {
    std::vector<platform::win32::GdiObjectCounts> counts;
    for (const std::string& line : log.Lines())
        if (const auto parsed = platform::win32::ParseGdiObjectsLine(line))
            counts.push_back(*parsed);
    return counts;
}

TEST_F(SoakTest, TwoHundredAgentsLeaveTheServersMemoryHandlesAndGdiObjectsFlat) {
    std::vector<ServerSample> samples;
    const bench::ServerLog log;
    {
        bench::AgentSession session;
        const auto classes = AgentClasses();
        for (int i = 0; i < kAgents; ++i) {
            session.RunAgent(classes[static_cast<size_t>(i) % classes.size()].progId);
            samples.push_back(session.Sample());
            ASSERT_EQ(ServerProcesses().size(), 1u)
                << "one server serves every agent (agent " << i + 1 << ")";
            if ((i + 1) % 10 == 0) {
                const ServerSample& s = samples.back();
                std::printf(
                    "after_agents %d working_set_kb %llu handles %lu gdi_objects %lu user_objects %lu\n",
                    i + 1, s.workingSetKb, s.handles, s.gdiObjects, s.userObjects);
                std::fflush(stdout);
            }
        }
        session.Close();
    }
    ASSERT_GT(samples.front().handles, 0u) << "the system counts the server's handles";
    ASSERT_GT(samples.front().workingSetKb, 0u);
    const long long warmHandles = Median(samples, kWarmFirst, kWarmLast, &ServerSample::handles);
    const long long endHandles = Median(samples, kEndFirst, kAgents, &ServerSample::handles);
    EXPECT_LE(endHandles - warmHandles, kHandleTolerance);
    const long long warmKb = Median(samples, kWarmFirst, kWarmLast, &ServerSample::workingSetKb);
    const long long endKb = Median(samples, kEndFirst, kAgents, &ServerSample::workingSetKb);
    EXPECT_LE(endKb - warmKb, kWorkingSetToleranceKb);
    std::printf("medians agents %d-%d / %d-%d: working_set_kb %lld / %lld handles %lld / %lld\n", kWarmFirst,
                kWarmLast, kEndFirst, kAgents, warmKb, endKb, warmHandles, endHandles);
    // GDI objects as the server's owners count them: wine counts none per process (GetGuiResources
    // gives 0), so this is the bound that can fail here.
    const auto gdi = GdiObjectsAfterEachAgent(log);
    ASSERT_GE(gdi.size(), static_cast<size_t>(kAgents)) << "the server writes its counts at each release";
    ASSERT_GT(gdi[kWarmLast - 1].fonts, 0) << "the server counts the fonts its dialogs use";
    std::vector<long> totals;
    for (const auto& counts : gdi)
        totals.push_back(counts.Total());
    const auto medianOf = [&totals](int first, int last) {
        std::vector<long> window(totals.begin() + first - 1, totals.begin() + last);
        std::sort(window.begin(), window.end());
        return window[window.size() / 2];
    };
    const long warmGdi = medianOf(kWarmFirst, kWarmLast);
    const long endGdi = medianOf(kEndFirst, kAgents);
    const auto& last = gdi[kAgents - 1];
    std::printf("gdi objects (the server's owners) medians agents %d-%d / %d-%d: %ld / %ld; after agent %d: "
                "fonts %ld bitmaps %ld brushes %ld image lists %ld device contexts %ld\n",
                kWarmFirst, kWarmLast, kEndFirst, kAgents, warmGdi, endGdi, kAgents, last.fonts, last.bitmaps,
                last.brushes, last.imageLists, last.deviceContexts);
    EXPECT_LE(endGdi - warmGdi, kGdiObjectTolerance);
    // Where the system counts GDI and USER objects per process (Windows), they are bounded too.
    if (samples.front().gdiObjects != 0 || samples.front().userObjects != 0) {
        const long long warmGdiSystem = Median(samples, kWarmFirst, kWarmLast, &ServerSample::gdiObjects);
        const long long endGdiSystem = Median(samples, kEndFirst, kAgents, &ServerSample::gdiObjects);
        const long long warmUser = Median(samples, kWarmFirst, kWarmLast, &ServerSample::userObjects);
        const long long endUser = Median(samples, kEndFirst, kAgents, &ServerSample::userObjects);
        EXPECT_LE(endGdiSystem - warmGdiSystem, kHandleTolerance);
        EXPECT_LE(endUser - warmUser, kHandleTolerance);
    }
    EXPECT_TRUE(WaitForNoServer()) << "the server ends after the session";
}

} // namespace
} // namespace tolvane::servertest
