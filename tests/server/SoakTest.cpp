// The server through COM for a long session: 200 agents of every kind created, initialised (their dialog
// shown), disabled and enabled, terminated and released one after another in one server process.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ServerTestSupport.h"
#include "agent/AgentClasses.h"
#include "bench/com/AgentSession.h"
#include "com/Apartment.h"
#include "forms/WindowSystem.h"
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

TEST_F(SoakTest, TwoHundredAgentsLeaveTheServersMemoryAndHandlesFlat) {
    std::vector<ServerSample> samples;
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
    // GDI and USER objects are bounded where the system counts them per process. Wine counts none (it
    // reports 0 for both), where such a bound could not fail: it is not claimed there.
    if (samples.front().gdiObjects == 0 && samples.front().userObjects == 0) {
        std::printf("gdi and user objects: not counted per process by this system, not checked\n");
    } else {
        const long long warmGdi = Median(samples, kWarmFirst, kWarmLast, &ServerSample::gdiObjects);
        const long long endGdi = Median(samples, kEndFirst, kAgents, &ServerSample::gdiObjects);
        const long long warmUser = Median(samples, kWarmFirst, kWarmLast, &ServerSample::userObjects);
        const long long endUser = Median(samples, kEndFirst, kAgents, &ServerSample::userObjects);
        std::printf("medians agents %d-%d / %d-%d: gdi %lld / %lld user %lld / %lld\n", kWarmFirst, kWarmLast,
                    kEndFirst, kAgents, warmGdi, endGdi, warmUser, endUser);
        EXPECT_LE(endGdi - warmGdi, kHandleTolerance);
        EXPECT_LE(endUser - warmUser, kHandleTolerance);
    }
    EXPECT_TRUE(WaitForNoServer()) << "the server ends after the session";
}

} // namespace
} // namespace tolvane::servertest
