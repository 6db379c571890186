#include <gtest/gtest.h>

#include <memory>

#include "SimTestSupport.h"
#include "host/CoreData.h"
#include "host/HostContext.h"
#include "sim/SimErrors.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"

using namespace tolvane;
using namespace tolvane::sim;
using namespace tolvane::simtest;

namespace {

// A host with features PL1, CY1, PL2, a fake agent, and its core data attached.
class LineRules : public ::testing::Test {
protected:
    void Start(const std::string& worldJson) {
        World world = LoadWorld(worldJson);
        if (world.features.empty())
            world.features = {{"PL1", 2}, {"CY1", 10}, {"PL2", 2}};
        world.currentFeature = "CY1";
        host = std::make_unique<SimHost>(std::move(world), queue.Poster());
        host->RegisterComponents();
        agent = MakeRef<FakeAgent>();
        host->SetAgent(agent);
        context = std::make_unique<host::HostContext>(host->Context());
        core = std::make_unique<host::CoreData>(host::CoreData::Create());
        ASSERT_TRUE(core->Initialize(context->CommonDataProcess(), context->CommonDataHandle()));
    }

    // Posts a line acknowledged and lets the host run it.
    void Run(const std::string& line) {
        context->CommandPost(Variant(line), true, true);
        queue.Drain();
    }

    TaskQueue queue;
    std::unique_ptr<SimHost> host;
    Ref<FakeAgent> agent;
    std::unique_ptr<host::HostContext> context;
    std::unique_ptr<host::CoreData> core;
};

} // namespace

TEST_F(LineRules, CommandPostReturnsBeforeTheLineRuns) {
    Start(R"({"lines": [{"match": "^RF", "status": 0}]})");
    const int32_t first = context->CommandPost(Variant("RF PL1"), true, true);
    EXPECT_TRUE(agent->calls.empty());
    EXPECT_EQ(host->State().currentFeature, "CY1");
    EXPECT_EQ(queue.Pending(), 1u);
    const int32_t second = context->CommandPost(Variant("RF PL2"), true, false);
    EXPECT_NE(first, second);
    queue.Drain();
    EXPECT_EQ(agent->calls, (std::vector<std::string>{"CommandComplete " + std::to_string(first),
                                                      "CommandComplete " + std::to_string(second)}));
    EXPECT_EQ(host->State().currentFeature, "PL2");
}

TEST_F(LineRules, RuleThatAppliesOnceServesOneLineOnly) {
    // The same line posted three times: the first two rules answer one post each, in order, then the
    // rule without "once" answers every later post.
    Start(R"({"lines": [{"match": "^DA PL1$", "status": 4, "once": true},
                        {"match": "^DA PL1$", "status": 5, "once": true},
                        {"match": "^DA", "status": 6}]})");
    for (const int32_t status : {4, 5, 6, 6}) {
        Run("DA PL1");
        EXPECT_EQ(core->S0(), status);
    }
}

TEST_F(LineRules, FirstMatchingRuleGivesTheStatus) {
    Start(R"({"lines": [{"match": "^DA", "status": 7}, {"match": "PL", "status": 3},
                        {"match": "^JX .*,XY$", "status": 9}]})");
    const struct {
        const char* line;
        int32_t status;
    } cases[] = {
        {"DA PL1,PL2", 7}, // both of the first two match: the first wins
        {"JX PL1,PL2,XY", 3},  {"JX CY1,CIR1,XY", 9}, {"AI CY1,CIR1", 0}, // no rule: success
        {"JX CY1,CIR1,YZ", 0},
    };
    for (const auto& c : cases) {
        Run(c.line);
        EXPECT_EQ(core->S0(), c.status) << c.line;
    }
}

TEST_F(LineRules, RuleResultRowsAreSetAlsoWhenTheLineFails) {
    Start(R"({"lines": [{"match": "^DA", "status": 2, "s": {"2": [1, 2, 3, 4, 5, 6]}}]})");
    Run("DA PL1,PL2");
    EXPECT_EQ(core->S0(), 2);
    EXPECT_EQ(core->s(2, 0), 1);
    EXPECT_EQ(core->s(2, 5), 6);
}

TEST_F(LineRules, RaiseRuleFailsTheCommandPostAndRunsNothing) {
    Start(R"({"lines": [{"match": "^DA", "raise": "Command refused"}]})");
    try {
        context->CommandPost(Variant("DA PL1,PL2"), true, true);
        FAIL() << "CommandPost did not raise";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), simerr::CommandRefused);
        EXPECT_EQ(e.Description(), "Command refused");
    }
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(host->GetTranscript().Lines().back(), "raise 1000 Command refused");
}

TEST_F(LineRules, OutcomesDecideTheCallBack) {
    const struct {
        const char* outcome;
        bool acknowledge;
        std::vector<std::string> calls;
    } cases[] = {
        {"complete", true, {"CommandComplete 1"}},
        {"complete", false, {}},
        {"terminate", true, {"Terminate"}},
        {"terminate", false, {"Terminate"}},
        {"never", true, {}},
    };
    for (const auto& c : cases) {
        Start(std::string(R"({"lines": [{"match": "", "outcome": ")") + c.outcome + R"("}]})");
        context->CommandPost(Variant("DA PL1,PL2"), c.acknowledge, true);
        queue.Drain();
        EXPECT_EQ(agent->calls, c.calls) << c.outcome << " " << c.acknowledge;
    }
}

TEST_F(LineRules, HostCallsComeAroundTheExecution) {
    Start(R"({"measure": {"Cylinder": {"name": "CY2", "type": 10}},
              "lines": [{"match": "^AG", "calls": ["showSelf", "postEnable", "postDisable"]}]})");
    // The agent sees the disable before the line ran and the others after it, in the listed order.
    agent->failOn = "PostDisable";
    Run("AG Pellodor.Measure Cylinder");
    EXPECT_EQ(agent->calls,
              (std::vector<std::string>{"PostDisable", "ShowSelf", "PostEnable", "CommandComplete 1"}));
    // The agent's error went to the transcript; the line still ran.
    EXPECT_EQ(host->State().currentFeature, "CY2");
    const auto& lines = host->GetTranscript().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error PostDisable 5 Invalid procedure call or argument"),
              lines.end());
}

TEST_F(LineRules, MeasureLineAppendsTheFeatureAndMakesItCurrent) {
    Start(R"({"measure": {"Cylinder": {"name": "CY2", "type": 10}, "Plane": {"name": "PL1", "type": 2}}})");
    Run("AG Pellodor.Measure Cylinder");
    EXPECT_EQ(core->S0(), 0);
    EXPECT_EQ(core->S1D(), "CY2");
    EXPECT_EQ(core->S4(), 10);
    // Measuring a feature again replaces it: names stay unique and it becomes the newest.
    Run("AG Lab.Probe Plane");
    EXPECT_EQ(host->State().features,
              (std::vector<Feature>{{"CY1", 10}, {"PL2", 2}, {"CY2", 10}, {"PL1", 2}}));
    EXPECT_EQ(core->S1D(), "PL1");
    // Unknown gallery key or a line without one: the line fails and nothing changes.
    for (const char* line : {"AG Pellodor.Measure Torus", "AG Pellodor.Measure"}) {
        Run(line);
        EXPECT_EQ(core->S0(), 1) << line;
        EXPECT_EQ(core->S1D(), "PL1") << line;
        EXPECT_EQ(host->State().features.size(), 4u) << line;
    }
}

TEST_F(LineRules, RecallLineMakesAKnownFeatureCurrent) {
    Start("{}");
    const struct {
        const char* line;
        int32_t status;
        const char* current;
    } cases[] = {
        {"RF PL1", 0, "PL1"},
        {"RF PL2 ", 0, "PL2"},
        {"RF CIR7", 1, "PL2"},
        {"RF", 1, "PL2"},
    };
    for (const auto& c : cases) {
        Run(c.line);
        EXPECT_EQ(core->S0(), c.status) << c.line;
        EXPECT_EQ(core->S1D(), c.current) << c.line;
    }
}

TEST_F(LineRules, FailingRuleKeepsTheLineFromTakingEffect) {
    Start(R"({"lines": [{"match": "^RF", "status": 5}]})");
    Run("RF PL1");
    EXPECT_EQ(core->S0(), 5);
    EXPECT_EQ(core->S1D(), "CY1");
}

TEST_F(LineRules, DeviationLineRecomputesTheNamedRowOrAll) {
    Start("{}");
    for (int16_t row : {3, 9}) {
        core->SetS(row, 0, 10.3);
        core->SetS(row, 1, 10.0);
        core->SetS(row, 2, 0.1);
        core->SetS(row, 3, 0.1);
    }
    Run("DT 3");
    EXPECT_EQ(core->S0(), 0);
    EXPECT_NEAR(core->s(3, 4), 0.3, 1e-12);
    EXPECT_NEAR(core->s(3, 5), 0.2, 1e-12);
    EXPECT_EQ(core->s(9, 4), 0.0); // another row is left alone
    Run("DT");
    EXPECT_NEAR(core->s(9, 5), 0.2, 1e-12);
    for (const char* line : {"DT 18", "DT x", "DT -1"}) {
        Run(line);
        EXPECT_EQ(core->S0(), 1) << line;
    }
}

TEST_F(LineRules, LinesPostedBeforeTheHostWentAwayDoNothing) {
    Start("{}");
    context->CommandPost(Variant("RF PL1"), true, true);
    host.reset();
    queue.Drain();
    EXPECT_TRUE(agent->calls.empty());
    // The context the agent still holds reports the host as gone.
    EXPECT_EQ(ErrorOf([&] { context->Language(); }), simerr::Disconnected);
    EXPECT_EQ(ErrorOf([&] { core->S0(); }), simerr::Disconnected);
}

// The world's faults: the k-th call of any component member fails with the injected error and is
// written to the transcript, the calls before and after it run; calls are counted across the context
// and the core data.
TEST_F(LineRules, FailCallFailsTheKthCallOfAnyComponent) {
    Start("{}");
    const int32_t before = host->HostCalls();
    EXPECT_GT(before, 0); // the core data's attachment above
    host->State().faults.failCall = before + 2;
    EXPECT_EQ(core->S1D(), "CY1");
    try {
        context->Language();
        ADD_FAILURE() << "the call named by failCall did not fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), simerr::InjectedFailure);
        EXPECT_EQ(e.Source(), "SimHost.Context");
    }
    EXPECT_EQ(core->S0(), 0);
    EXPECT_EQ(host->HostCalls(), before + 3);
    EXPECT_EQ(host->GetTranscript().Lines().back(), "fail Language");
}

// terminateAtWait and releaseAtWait end the k-th line the agent waits for (one posted with
// acknowledge) with Terminate, or with the host letting go of the agent (which then hears of no
// line), instead of CommandComplete.
TEST_F(LineRules, WaitFaultsEndTheKthAwaitedLine) {
    const struct {
        const char* faults;
        std::vector<std::string> calls;
        bool released;
    } cases[] = {
        {R"({"terminateAtWait": 2})", {"CommandComplete 2", "Terminate", "CommandComplete 4"}, false},
        {R"({"releaseAtWait": 2})", {"CommandComplete 2"}, true},
    };
    for (const auto& c : cases) {
        Start(c.faults);
        bool ownerTold = false;
        host->SetReleaseOwner([&] { ownerTold = true; });
        context->CommandPost(Variant("DA PL1"), false, true); // not awaited: no wait counted
        Run("DA PL1");
        Run("DA PL2");
        Run("DA CY1");
        EXPECT_EQ(agent->calls, c.calls) << c.faults;
        EXPECT_EQ(host->Waits(), 3) << c.faults;
        EXPECT_EQ(ownerTold, c.released) << c.faults;
    }
}
