/*
 * Runs whole scripts through ScriptRunner against a test dialog and compares the host transcript
 * and printed output line by line. The fixture builds the world JSON, registers a factory that
 * keeps the dialog it makes, and lets one test run several scripts. Between runs it clears the
 * output stream, and after each run it saves the failure and the transcript. The cases cover
 * operator actions, message boxes, host calls, lines that never complete, errors tied to their
 * script line, and a registry that is in place for one run only. The last test reads registry text
 * straight into an in-memory registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "SimTestSupport.h"
#include "agent/RelationDialogs.h"
#include "platform/PlatformError.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "runner_TestDialog.h"
#include "sim/WorldLoader.h"
#include "sim/runner/RegistryText.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

using namespace tolvane;
using namespace tolvane::sim;
using namespace tolvane::simtest;

namespace {

// Each run's factory call replaces this dialog, so after a Run it is the dialog of the last run.
// TearDown drops it so no dialog outlives its test.
Ref<TestDialog> gLastDialog;

// Every run starts a total runout agent, whose dialog is the test dialog here. The world's registry
// names an installation folder that holds an English help file, so the agent starts without the
// "no help file" message whether or not the build put help files beside the test.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // The help file must be in the install folder's Bin before any run, because the registry in
    // WorldJson points the install directory at this folder.
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "Bin");
        std::ofstream(folder.Path() / "Bin" / "ENUQX.chm") << "help";
        // Runs create the dialog through this factory under the form name that the total runout
        // agent asks for. Each call stores the new dialog in gLastDialog.
        RegisterRelationDialog("FormTotalRunout", [] {
            gLastDialog = MakeRef<TestDialog>();
            gLastDialog->EndDesign();
            return RoleRef<AgentDialog>(gLastDialog);
        });
    }

    // Unregistering stops later tests from getting this test dialog for that form name.
    void TearDown() override {
        gLastDialog.Reset();
        UnregisterRelationDialog("FormTotalRunout");
    }

    // The world's JSON keys (without braces) and a registry that points at the help file, followed
    // by `moreRegistry` (REGEDIT4 lines, escaped for JSON).
    std::string WorldJson(const std::string& keys, const std::string& moreRegistry) const {
        // Forward slashes need no escaping. A backslash would have to be doubled once for JSON and
        // once more for the registry text.
        std::string installFolder = folder.Path().string();
        std::replace(installFolder.begin(), installFolder.end(), '\\', '/');
        // The JSON "registry" value is registry text in which \n marks line breaks and \" quotes
        // the value. The install folder and moreRegistry go inside it, then the string closes.
        // With no keys the result is {"registry": "…"}. With keys, ", " and the keys come before
        // the closing brace.
        std::string json =
            R"({"registry": "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Quorvex\\Settings]\n)"
            R"(\"InstallDirectory\"=\")";
        json += installFolder + R"(\"\n)" + moreRegistry + "\"";
        if (!keys.empty())
            json += ", " + keys;
        return json + "}";
    }

    // Runs the script in a world; the transcript is in `out`, the failure (if any) in `failure`.
    bool Run(const std::string& script, const std::string& worldKeys = "",
             const std::string& moreRegistry = "") {
        // One test may call Run several times, so output left from an earlier run is cleared
        // first.
        out.str("");
        // A fresh runner and world for each run. ParseScript below may throw ScriptError, which
        // leaves Run without being caught.
        ScriptRunner runner(LoadWorld(WorldJson(worldKeys, moreRegistry)), out, folder.Path());
        const bool ok = runner.Run(ParseScript(script));
        // Failure and transcript are copied out before the runner goes out of scope.
        failure = runner.Failure();
        transcript = runner.Host().GetTranscript().Lines();
        return ok;
    }

    // Matches whole transcript lines only.
    bool Contains(const std::string& line) const {
        return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
    }

    TempFolder folder{"runner"};
    std::ostringstream out;
    std::string failure;
    std::vector<std::string> transcript;
};

// Ends every line with a newline, the same form as the runner's printed output.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST_F(ScriptRunnerTest, TranscriptFollowsTheEventsInOrder) {
    // The post line is composed as text, then " FLAG" when the box is checked, then the combo
    // text, then the caption of the chosen option. The final "answer 1" answers the box that Send
    // shows.
    ASSERT_TRUE(Run("start Tolvane.TotalRunoutAgent /MEASURE=Lab.Probe\n"
                    "type txtLine I4 CY1,T.02\n"
                    "check chkFlag on\n"
                    "pick cboMode Fast\n"
                    "pick optPlane YZ\n"
                    "click cmdSend\n"
                    "answer 1\n"))
        << failure;
    const std::vector<std::string> expected = {
        "call Initialize /MEASURE=Lab.Probe",
        "post I4 CY1,T.02 FLAG Fast YZ\tTrue\tTrue",
        "call CommandComplete 1",
        "message Test | Sent I4 CY1,T.02 FLAG Fast YZ",
        "record 3 | I4 CY1,T.02 FLAG Fast YZ",
        "complete",
        "call Terminate", // the host ends the session: Terminate, then release
        "release",
    };
    // The order is: Send posts the line, the host completes it, Send shows its box, sets the
    // accumulator to 3 and the line (the "record" entry) and closes the form ("complete"). The
    // host then ends the session.
    EXPECT_EQ(transcript, expected);
    // The output matches the transcript exactly, so each event was printed once and when it
    // happened.
    EXPECT_EQ(out.str(), Joined(expected)); // printed as it happened, nothing twice
    EXPECT_EQ(gLastDialog->measure, "Lab.Probe");
    // The /MEASURE part of the command line reaches the dialog.
    EXPECT_EQ(gLastDialog->calls, (std::vector<std::string>{"Start", "Terminate"}));
}

TEST_F(ScriptRunnerTest, OperatorActionsReachTheActiveForm) {
    // Enter and a double click both reach cmdSend. Setting the check box off twice leaves it off,
    // and on twice leaves it on. A toolbar button is picked by its key and replaces txtLine's
    // text, so "Scan" is the whole line.
    const struct {
        const char* actions;
        const char* post;
    } cases[] = {
        {"type txtLine A\nkey txtLine Enter", "post A\tTrue\tTrue"}, // Enter presses the default button
        {"type txtLine B\ndblclick cmdSend", "post B\tTrue\tTrue"},
        {"type txtLine C\ncheck chkFlag on\ncheck chkFlag off\ncheck chkFlag off\nclick cmdSend",
         "post C\tTrue\tTrue"},
        {"type txtLine D\ncheck chkFlag on\ncheck chkFlag on\nclick cmdSend", "post D FLAG\tTrue\tTrue"},
        {"type txtLine E\npick optPlane XY\nclick cmdSend", "post E XY\tTrue\tTrue"},
        {"pick tbMode Scan\nclick cmdSend", "post Scan\tTrue\tTrue"}, // a toolbar button by its key
    };
    for (const auto& c : cases) {
        // ASSERT ends the loop at the first case whose run fails, so later cases never run on a
        // broken setup.
        ASSERT_TRUE(Run(std::string("start Tolvane.TotalRunoutAgent\n") + c.actions + "\nanswer 1\n"))
            << c.actions << ": " << failure;
        EXPECT_TRUE(Contains(c.post)) << c.actions << "\n" << Joined(transcript);
        EXPECT_TRUE(Contains("complete")) << c.actions;
    }
}

TEST_F(ScriptRunnerTest, CloseUsesTheCloseBoxOfTheActiveForm) {
    // The close box calls InternalFormClose through QueryUnload, so "complete" follows with no
    // post.
    ASSERT_TRUE(Run("start Tolvane.TotalRunoutAgent\nclose")) << failure;
    EXPECT_EQ(transcript,
              (std::vector<std::string>{"call Initialize", "complete", "call Terminate", "release"}));
    EXPECT_FALSE(gLastDialog->IsLoaded());
    // With the dialog gone there is no form left to act on.
    EXPECT_FALSE(Run("start Tolvane.TotalRunoutAgent\nclose\nclick cmdSend"));
    EXPECT_EQ(failure.rfind("line 3 (click cmdSend): ", 0), 0u) << failure;
}

TEST_F(ScriptRunnerTest, AnswerPressesTheButtonWithThatCode) {
    // cmdAsk shows a Yes/No box (style 4). The pressed button's code goes out through a post with
    // flags false, true, shown as "False" and "True".
    for (const char* code : {"6", "7"}) {
        ASSERT_TRUE(Run(std::string("start Tolvane.TotalRunoutAgent\nclick cmdAsk\nanswer ") + code))
            << failure;
        EXPECT_EQ(transcript[1], "message Question | Keep the changes?");
        EXPECT_EQ(transcript[2], std::string("post ANSWER ") + code + "\tFalse\tTrue");
    }
    // A Yes/No box has no Cancel button.
    EXPECT_FALSE(Run("start Tolvane.TotalRunoutAgent\nclick cmdAsk\nanswer 2"));
    EXPECT_EQ(failure,
              "line 3 (answer 2): the message box \"Keep the changes?\" has no button that returns 2");
}

TEST_F(ScriptRunnerTest, AMessageBoxLeftUnansweredStopsTheRun) {
    EXPECT_FALSE(Run("start Tolvane.TotalRunoutAgent\nclick cmdAsk\nclick cmdSend\nanswer 6"));
    EXPECT_EQ(failure, "line 3 (click cmdSend): the message box \"Keep the changes?\" is not answered "
                       "(\"answer CODE\" presses one of its buttons)");
    // What happened before the stop was printed; the line after it never ran.
    EXPECT_EQ(out.str(), "call Initialize\nmessage Question | Keep the changes?\n");
    EXPECT_FALSE(Contains("post ANSWER 6\tFalse\tTrue"));

    // A script may also end with the box still open, and that fails the run too.
    EXPECT_FALSE(Run("start Tolvane.TotalRunoutAgent\nclick cmdAsk"));
    EXPECT_EQ(failure, "the script ended while the message box \"Keep the changes?\" is not answered");
}

TEST_F(ScriptRunnerTest, HostTerminateEndsALineTheHostNeverCompletes) {
    // The world's "lines" rule makes a post whose text starts with HOLD never complete.
    const std::string world = R"("lines": [{"match": "^HOLD", "outcome": "never"}])";
    ASSERT_TRUE(
        Run("start Tolvane.TotalRunoutAgent\ntype txtLine HOLD 1\nclick cmdSend\nhost terminate", world))
        << failure;
    // No "complete" appears. Terminate ends the pending line, and the session is released.
    EXPECT_EQ(transcript, (std::vector<std::string>{"call Initialize", "post HOLD 1\tTrue\tTrue",
                                                    "call Terminate", "release"}));
    EXPECT_EQ(gLastDialog->calls, (std::vector<std::string>{"Start", "Terminate"}));

    // Without the host's help the line stays pending when the script ends.
    EXPECT_FALSE(Run("start Tolvane.TotalRunoutAgent\ntype txtLine HOLD 2\nclick cmdSend", world));
    EXPECT_EQ(failure, "the script ended while the server still waits for the host to complete a line");
}

// Each host call goes through the agent to the dialog in script order. "release" appears only in
// the transcript, not among the dialog's calls.
TEST_F(ScriptRunnerTest, HostCallsReachTheDialogThroughTheAgent) {
    ASSERT_TRUE(Run("start Tolvane.TotalRunoutAgent\nhost showself\nhost postdisable\nhost postenable\n"
                    "host terminate\nhost release"))
        << failure;
    EXPECT_EQ(transcript, (std::vector<std::string>{"call Initialize", "call ShowSelf", "call PostDisable",
                                                    "call PostEnable", "call Terminate", "release"}));
    EXPECT_EQ(gLastDialog->calls,
              (std::vector<std::string>{"Start", "ShowSelf", "PostDisable", "PostEnable", "Terminate"}));
}

TEST_F(ScriptRunnerTest, ScriptErrorsStopTheRunWithTheirLine) {
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"start Tolvane.TotalRunoutAgent\nclick cmdNothing", "line 2 (click cmdNothing): "},
        {"start Tolvane.TotalRunoutAgent\nclick cmdLocked", "line 2 (click cmdLocked): "},
        {"start Tolvane.NoSuchAgent", "line 1 (start Tolvane.NoSuchAgent): "},
        {"start Tolvane.DistanceAgent",
         "line 1 (start Tolvane.DistanceAgent): Initialize of Tolvane.DistanceAgent "
         "returned False"},
        {"host showself", "line 1 (host showself): no agent is running"},
        {"start Tolvane.TotalRunoutAgent\nanswer 1", "line 2 (answer 1): no message box is open"},
        {"start Tolvane.TotalRunoutAgent\ncheck cmdSend on", "line 2 (check cmdSend on): "},
        {"start Tolvane.TotalRunoutAgent\npick cboMode Medium", "line 2 (pick cboMode Medium): "},
        {"start Tolvane.TotalRunoutAgent\nstart Tolvane.TotalRunoutAgent",
         "line 2 (start Tolvane.TotalRunoutAgent): "
         "an agent is already running"},
        {"click cmdSend", "line 1 (click cmdSend): "},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Run(c.script)) << c.script;
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << c.script << " gave: " << failure;
    }
    // The operator's own reasons come through.
    Run("start Tolvane.TotalRunoutAgent\nclick cmdLocked");
    EXPECT_NE(failure.find("disabled"), std::string::npos) << failure;
    // Even after a failed line, the dialog still gets Terminate when the run stops.
    EXPECT_EQ(gLastDialog->calls, (std::vector<std::string>{"Start", "Terminate"}));
    Run("start Tolvane.TotalRunoutAgent\nclick cmdNothing");
    EXPECT_NE(failure.find("cmdNothing"), std::string::npos) << failure;
}

TEST_F(ScriptRunnerTest, TheWorldsRegistryIsInPlaceForTheRunOnly) {
    // Raw text that is inserted into the JSON string, so its backslashes and quotes are already
    // escaped for JSON.
    const std::string greeting =
        R"([HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Test]\n\"Greeting\"=\"Hello from the world\"\n)";
    // The test dialog shows the greeting that it finds in the registry at its start.
    ASSERT_TRUE(Run("start Tolvane.TotalRunoutAgent\nclick cmdSend\nanswer 1", "", greeting)) << failure;
    EXPECT_EQ(transcript[1], "post Hello from the world\tTrue\tTrue") << Joined(transcript);
    // Once the run ends, the process registry no longer shows the world's key.
    EXPECT_FALSE(platform::Service<platform::Registry>().KeyExists("SOFTWARE\\Kestrand\\Test"));
    // Another world, another registry.
    ASSERT_TRUE(Run("start Tolvane.TotalRunoutAgent\nclick cmdSend\nanswer 1")) << failure;
    // Without the greeting, OnStart leaves txtLine empty, so only the post's tab-separated flags
    // remain.
    EXPECT_EQ(transcript[1], "post \tTrue\tTrue") << Joined(transcript);
    // A malformed registry text is refused before anything runs.
    EXPECT_THROW(ScriptRunner(LoadWorld(R"({"registry": "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n"})"), out),
                 platform::PlatformError);
}

TEST(RegistryText, KeysAndStringValuesAreLoadedInMemory) {
    // Registry text with both CR LF endings and a dword value, and "@" for a key's default value.
    const auto registry = RegistryFromText("REGEDIT4\r\n\r\n"
                                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Common]\r\n"
                                           "\"InstallDirectory\"=\"C:\\\\Kestrand\"\r\n"
                                           "\"Count\"=dword:00000003\r\n"
                                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Common\\Lang]\r\n"
                                           "@=\"1031\"\r\n",
                                           "world.registry");
    // Key lookup ignores case.
    const auto common = registry->OpenKey("software\\kestrand\\common");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->GetString("InstallDirectory"), "C:\\Kestrand");
    EXPECT_EQ(common->GetString("Count"), std::nullopt); // not a string value
    // Subkey names keep the case in which they were written.
    EXPECT_EQ(common->SubKeys(), std::vector<std::string>{"Lang"});
    // The default value written with "@" is read back under an empty name.
    EXPECT_EQ(registry->OpenKey("SOFTWARE\\Kestrand\\Common\\Lang")->GetString(""), "1031");
    // Empty text gives an empty registry, not an error.
    EXPECT_FALSE(RegistryFromText("", "world.registry")->KeyExists("SOFTWARE"));
    try {
        RegistryFromText("REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n", "world.registry");
        FAIL() << "a key outside HKEY_LOCAL_MACHINE was accepted";
    } catch (const platform::PlatformError& e) {
        // The error begins with the source name and the line of the bad key: the second line,
        // after REGEDIT4.
        EXPECT_EQ(std::string(e.what()).rfind("world.registry:2", 0), 0u) << e.what();
    }
}
