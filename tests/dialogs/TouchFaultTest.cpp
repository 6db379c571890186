// The host's calls while the operator answers the server's own forms. For every kind of agent the
// operator opens the numeric keypad on a box of the relation dialog or of its inspection report, or the
// on-screen keyboard on the report's identification; while it is open the host terminates the agent,
// releases it, disables and enables it or asks it to show itself; then the operator finishes the entry
// and the relation. A call that ends the agent leaves the entry nowhere and nothing more reaches the
// host (after a release, not even the agent's word that it has finished); the other calls change
// nothing of the run. The same holds for the report's questions about the result's name. Under the
// sanitizers this is also the check that nothing is used after the host has let go of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ReportSession.h"
#include "automation/CreateObject.h"
#include "common/TempFolder.h"
#include "dialogs/ExampleScripts.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "host/HostNames.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/WorldLoader.h"
#include "sim/runner/RegistryText.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The operator's keys on the keypad (a fresh 9) and on the keyboard (LOT7), each ended with Enter.
constexpr const char* KeypadNine = "click cmdClear\nclick cmdNine\nclick cmdEnter\n";
constexpr const char* KeyboardLot = "type txtInput LOT7\nkey txtInput Enter\n";

// One way to the keypad or the keyboard on a touch screen.
struct TouchEntry {
    const char* name;
    const char* world;   // in examples/worlds; nullptr: the default world
    const char* opening; // from the start to the press that opens the keypad or the keyboard
    const char* typing;  // the operator's keys on it
    const char* finish;  // what completes the relation afterwards
    const char* sent;    // a line of the complete run that carries what was typed
};

const TouchEntry Entries[] = {
    {"angularity_tolerance", nullptr, "start Tolvane.AngularityAgent\nclick txtTolerance\n", KeypadNine,
     "type txtAngle -30\nclick cmdOK\n", "DV 7,2,9"},
    {"concentricity_tolerance", nullptr,
     "start Tolvane.ConcCoaxAgent\nclick cmdFeature(0)\npick lvFeatures CIR1\nclick cmdOK\n"
     "click cmdFeature(1)\npick lvFeatures PT1\nclick cmdOK\nclick txtTolerance\n",
     KeypadNine, "click cmdOK\n", "I6 PT1,XY,T9"},
    {"position_tolerance", nullptr,
     "start Tolvane.PositionAgent\nclick optViewingPlane(0)\nclick cmdFeature(0)\npick lvFeatures CY1\n"
     "click cmdOK\ntype txtXNominal 10\ntype txtYNominal 20\ntype txtZNominal 0\ntype txtINominal 0\n"
     "type txtJNominal 0\ntype txtKNominal 1\nclick txtTolerance\n",
     KeypadNine, "click cmdOK\n", "I5 10,20,0,V0,0,1,T9"},
    {"total_runout_tolerance", nullptr,
     "start Tolvane.TotalRunoutAgent\nclick cmdFeature(0)\npick lvFeatures PL2\nclick cmdOK\n"
     "click cmdFeature(1)\npick lvFeatures CY1\nclick cmdOK\nclick txtTolerance\n",
     KeypadNine, "type txtAngle 30.5\nclick cmdOK\n", "I4 CY1,30.5,T9"},
    {"circular_runout_tolerance", nullptr,
     "start Tolvane.CircularRunoutAgent\nclick cmdFeature(0)\npick lvFeatures CIR1\nclick cmdOK\n"
     "click cmdFeature(1)\npick lvFeatures CY1\nclick cmdOK\ntype txtAngle 45\ntype txtZoneWidth 2\n"
     "click txtTolerance\n",
     KeypadNine, "click cmdOK\n", "I7 CY1,45,W2,T9"},
    {"parallelism_zone_tolerance", "orientation.json",
     "start Tolvane.ParallelismAgent\nclick optZone\nclick txtTolerance\n", KeypadNine, "click cmdOK\n",
     "DV 11,2,9"},
    {"perpendicularity_zone_tolerance", "orientation.json",
     "start Tolvane.PerpendicularityAgent\nclick optZone\nclick optViewingPlane(0)\nclick cmdFeature(0)\n"
     "pick lvFeatures PL2\nclick cmdOK\nclick txtTolerance\n",
     KeypadNine, "click cmdOK\n", "DV 10,2,9"},
    {"distance_report_nominal", "report-group.json",
     "start Tolvane.DistanceAgent\nclick cmdOK\npick tabReport #2\nclick txtData(0)\n", KeypadNine,
     "click cmdOK\n", "DV 8,1,9"},
    {"distance_report_name", "report-group.json",
     "start Tolvane.DistanceAgent\nclick cmdOK\nclick txtFeatureName\n", KeypadNine, "click cmdOK\n", "SF 9"},
    {"distance_report_identification", "report-group.json",
     "start Tolvane.DistanceAgent\nclick cmdOK\ncheck chkIDData on\nclick txtID\n", KeyboardLot,
     "click cmdOK\n", "ID LOT7"},
    {"angle_report_nominal", "report-group.json",
     "start Tolvane.AngleAgent\nclick optViewingPlane(0)\nclick cmdOK\npick tabReport #2\nclick txtData(0)\n",
     KeypadNine, "click cmdOK\n", "DV 1,1,9"},
    {"angle_report_identification", "report-group.json",
     "start Tolvane.AngleAgent\nclick optViewingPlane(0)\nclick cmdOK\ncheck chkIDData on\nclick txtID\n",
     KeyboardLot, "click cmdOK\n", "ID LOT7"},
    {"parallelism_report_tolerance", "orientation.json",
     "start Tolvane.ParallelismAgent\nclick cmdOK\npick tabReport #2\nclick txtData(1)\n", KeypadNine,
     "click cmdOK\n", "DV 11,2,9"},
    {"parallelism_report_identification", "orientation.json",
     "start Tolvane.ParallelismAgent\nclick cmdOK\ncheck chkIDData on\nclick txtID\n", KeyboardLot,
     "click cmdOK\n", "ID LOT7"},
    {"perpendicularity_report_tolerance", "orientation.json",
     "start Tolvane.PerpendicularityAgent\nclick cmdOK\npick tabReport #2\nclick txtData(1)\n", KeypadNine,
     "click cmdOK\n", "DV 10,2,9"},
    {"perpendicularity_report_identification", "orientation.json",
     "start Tolvane.PerpendicularityAgent\nclick cmdOK\ncheck chkIDData on\nclick txtID\n", KeyboardLot,
     "click cmdOK\n", "ID LOT7"},
};

// The host's calls with the keypad or the keyboard open: the script word and the transcript line.
struct HostCall {
    const char* word;
    const char* line;
};
constexpr HostCall Harmless[] = {
    {"showself", "call ShowSelf"}, {"postdisable", "call PostDisable"}, {"postenable", "call PostEnable"}};
constexpr HostCall Ending[] = {{"terminate", "call Terminate"}, {"release", "release"}};

// What a run left: whether it ran to its end with nothing left open, its transcript, and the members of
// the host's components called after the host had released the agent.
struct Outcome {
    bool ran = false;
    std::string failure;
    Lines transcript;
    Lines callsAfterRelease;
};

// Collects the members of the host's components called once the host has released the agent.
void WatchCallsAfterRelease(sim::SimHost& host, Lines& calls) {
    host.WatchCalls([&host, &calls](std::string_view member) {
        const Lines& lines = host.GetTranscript().Lines();
        if (std::find(lines.begin(), lines.end(), "release") != lines.end())
            calls.emplace_back(member);
    });
}

bool StartsWith(const std::string& line, std::string_view prefix) {
    return line.rfind(prefix, 0) == 0;
}

// After a release nothing goes back to the host: no line is posted or recorded, the host is not told
// that the agent has finished, and none of its components is called, but for the context server that
// a message box shown to the operator asks for its sizes (whether the machine's online or offline
// context exists: two calls at most).
void ExpectNothingAfterRelease(const Lines& transcript, const Lines& callsAfterRelease) {
    const auto released = std::find(transcript.begin(), transcript.end(), "release");
    ASSERT_NE(released, transcript.end());
    for (auto line = released; line != transcript.end(); ++line)
        EXPECT_FALSE(*line == "complete" || StartsWith(*line, "post ") || StartsWith(*line, "record "))
            << *line;
    const auto boxes = std::count_if(released, transcript.end(),
                                     [](const std::string& line) { return StartsWith(line, "message "); });
    const auto sizes = std::count(callsAfterRelease.begin(), callsAfterRelease.end(),
                                  std::string(host::contextserver::GetContext));
    EXPECT_LE(sizes, 2 * boxes)
        << "the context server asked after the release for more than the message boxes";
    EXPECT_EQ(static_cast<size_t>(sizes), callsAfterRelease.size())
        << "a component of the host called after the release: " << callsAfterRelease.front();
}

class TouchFault : public ::testing::TestWithParam<TouchEntry> {
protected:
    static void SetUpTestSuite() {
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
    }

    // Runs the entry with `call` made while the keypad or keyboard is open (none: the run as the
    // operator alone makes it). After a call that ends the agent the operator only finishes typing.
    Outcome Run(const HostCall* call, bool ending) const {
        const TouchEntry& entry = GetParam();
        sim::World world = entry.world ? sim::LoadWorldFile(fs::path(TOLVANE_EXAMPLE_WORLDS) / entry.world)
                                       : sim::DefaultWorld();
        world.touchScreen = Variant(true);
        std::string script = entry.opening;
        if (call)
            script.append("host ").append(call->word).append("\n");
        script += entry.typing;
        if (!ending) {
            // A disabled dialog takes no clicks: the host enables it again before the operator goes on.
            if (call && std::string_view(call->word) == "postdisable")
                script += "host postenable\n";
            script += entry.finish;
        }
        const test::TempFolder folder("tolvane-touch-fault");
        std::ostringstream out;
        Outcome outcome;
        {
            sim::ScriptRunner runner(std::move(world), out, folder.Path());
            sim::SimHost& host = runner.Host();
            WatchCallsAfterRelease(host, outcome.callsAfterRelease);
            outcome.ran = runner.Run(sim::ParseScript(script));
            outcome.failure = runner.Failure();
            outcome.transcript = host.GetTranscript().Lines();
        }
        return outcome;
    }
};

Lines Without(Lines lines, std::string_view line) {
    std::erase(lines, std::string(line));
    return lines;
}

// The run without host calls posts the line with what the operator typed and records the relation, so
// that the runs below start from an entry that reaches the host.
TEST_P(TouchFault, TheEntryReachesTheHost) {
    const Outcome base = Run(nullptr, false);
    ASSERT_TRUE(base.ran) << base.failure;
    const std::string sent = std::string("post ") + GetParam().sent + "\t";
    EXPECT_TRUE(std::any_of(base.transcript.begin(), base.transcript.end(),
                            [&](const std::string& line) { return StartsWith(line, sent); }))
        << "no line " << GetParam().sent;
    EXPECT_EQ(std::count_if(base.transcript.begin(), base.transcript.end(),
                            [](const std::string& line) { return StartsWith(line, "record "); }),
              1);
}

// Showing, disabling and enabling the agent while the operator types change nothing but the calls
// themselves: the same lines go to the host and the same relation is recorded.
TEST_P(TouchFault, ShowAndEnableCallsChangeNothing) {
    const Outcome base = Run(nullptr, false);
    ASSERT_TRUE(base.ran) << base.failure;
    for (const HostCall& call : Harmless) {
        SCOPED_TRACE(call.word);
        const Outcome run = Run(&call, false);
        ASSERT_TRUE(run.ran) << run.failure;
        Lines transcript = Without(run.transcript, call.line);
        if (std::string_view(call.word) == "postdisable")
            transcript = Without(transcript, "call PostEnable");
        EXPECT_EQ(transcript, base.transcript);
    }
}

// Terminated or released while the operator types, the agent takes the entry nowhere: the operator
// closes the keypad or keyboard, nothing is left open, and from the host's call on nothing is posted,
// recorded or shown; after a release the host hears nothing at all from the agent.
TEST_P(TouchFault, AHostThatEndsTheAgentGetsNothingMore) {
    for (const HostCall& call : Ending) {
        SCOPED_TRACE(call.word);
        const Outcome run = Run(&call, true);
        ASSERT_TRUE(run.ran) << run.failure;
        const auto ended = std::find(run.transcript.begin(), run.transcript.end(), call.line);
        ASSERT_NE(ended, run.transcript.end());
        for (auto line = ended + 1; line != run.transcript.end(); ++line)
            EXPECT_FALSE(StartsWith(*line, "post ") || StartsWith(*line, "record ") ||
                         StartsWith(*line, "message "))
                << *line;
        ExpectNothingAfterRelease(run.transcript, run.callsAfterRelease);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAgent, TouchFault, ::testing::ValuesIn(Entries),
                         [](const ::testing::TestParamInfo<TouchEntry>& entry) {
                             return std::string(entry.param.name);
                         });

// After a release nothing goes back to the host, wherever the release comes: with the dialog open and
// nothing pending, and at every line of every example session that the agent waits for. The teardown
// that follows a release tells no host that the agent has finished.
TEST(ReleasedAgent, HearsNothingMoreFromTheAgent) {
    const fs::path scripts = TOLVANE_EXAMPLE_SCRIPTS;
    const auto run = [](sim::World world, const std::string& script) {
        const test::TempFolder folder("tolvane-released-agent");
        std::ostringstream out;
        sim::ScriptRunner runner(std::move(world), out, folder.Path());
        sim::SimHost& host = runner.Host();
        Lines callsAfterRelease;
        WatchCallsAfterRelease(host, callsAfterRelease);
        runner.Run(sim::ParseScript(script));
        ExpectNothingAfterRelease(host.GetTranscript().Lines(), callsAfterRelease);
        return host.Waits();
    };
    RegisterRelationDialogs();
    FormInspectionRpt::Register();
    for (const char* progId :
         {"Tolvane.AngleAgent", "Tolvane.AngularityAgent", "Tolvane.CircularRunoutAgent",
          "Tolvane.ConcCoaxAgent", "Tolvane.DistanceAgent", "Tolvane.ParallelismAgent",
          "Tolvane.PerpendicularityAgent", "Tolvane.PositionAgent", "Tolvane.TotalRunoutAgent"}) {
        SCOPED_TRACE(progId);
        run(sim::DefaultWorld(), std::string("start ") + progId + "\nhost release\n");
    }
    for (const test::ExampleScript& example : test::TranscribedExamples) {
        const sim::World world = example.world
                                     ? sim::LoadWorldFile(fs::path(TOLVANE_EXAMPLE_WORLDS) / example.world)
                                     : sim::DefaultWorld();
        const std::string script = test::ReadFileBytes(scripts / (std::string(example.script) + ".txt"));
        for (int32_t wait = 1;; ++wait) {
            SCOPED_TRACE(std::string(example.script) + " releaseAtWait " + std::to_string(wait));
            sim::World faulty = world;
            faulty.faults.releaseAtWait = wait;
            if (run(std::move(faulty), script) < wait)
                break;
        }
    }
}

// The distance agent with its inspection report over the report-group world, the administrator's
// report defaults in the registry.
class ReportQuestion : public dialogstest::ReportSession {
protected:
    void SetUp() override {
        ReportSession::SetUp();
        world = sim::LoadWorldFile(fs::path(TOLVANE_EXAMPLE_WORLDS) / "report-group.json");
        registry.emplace(sim::RegistryFromText(world.registry, "report-group.json"));
    }
    void TearDown() override {
        ReportSession::TearDown();
        registry.reset();
    }

    sim::World world;
    std::optional<platform::ScopedService<platform::Registry>> registry;
};

// While the report asks about the result's name (a reserved name refused, a name in use to be
// replaced), the host terminates or releases the agent; then the operator answers. The answer goes
// nowhere: the report stays closed, nothing is posted, recorded or shown afterwards and the result's
// sequence number is not used up.
TEST_F(ReportQuestion, TheHostEndingTheAgentMeanwhileLeavesTheAnswerNowhere) {
    struct Case {
        const char* what;
        const char* name; // typed into the name box; nullptr: the default name _DIST5
        bool release;
    } cases[] = {
        {"reserved name, terminate", "_X", false},
        {"reserved name, release", "_X", true},
        {"name in use, terminate", nullptr, false},
        {"name in use, release", nullptr, true},
    };
    world.informationFile.content += "[SupportFunctions]\nCompute_DIST5=1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ASSERT_EQ(Start("Tolvane.DistanceAgent", world), VbTrue);
        Lines callsAfterRelease;
        WatchCallsAfterRelease(*host, callsAfterRelease);
        size_t shown = 0;
        size_t posted = 0;
        auto script = windows.Script();
        script.Click("cmdOK");
        if (c.name)
            script.Type("txtFeatureName", c.name);
        script.Click("cmdOK").Do("the host ends the agent", [&](forms::OperatorDriver&) {
            shown = messages.size();
            posted = Posted().size();
            if (c.release) {
                agent.Reset();
                host->ReleaseAgent();
            } else {
                agent->Terminate();
            }
        });
        script.Click("cmdButton(1)");
        Run();
        EXPECT_EQ(shown, 1u);
        EXPECT_EQ(messages.size(), shown);
        EXPECT_EQ(Posted().size(), posted);
        EXPECT_TRUE(Recorded().empty());
        EXPECT_EQ(StoredSequence("MeasureDistance"), "4");
        const forms::Form* report = windows.FindForm("FormInspectionRpt");
        EXPECT_TRUE(report == nullptr || !report->IsLoaded());
        if (c.release)
            ExpectNothingAfterRelease(host->GetTranscript().Lines(), callsAfterRelease);
        EndAgent();
    }
}

} // namespace
