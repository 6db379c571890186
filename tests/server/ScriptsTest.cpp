#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "common/FileText.h"
#include "common/TempFolder.h"
#include "common/TranscriptLanguages.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "platform/win32/WideText.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

namespace tolvane::servertest {
namespace {

namespace fs = std::filesystem;
using platform::win32::ToUtf8;

// How a script run ended: the exit code (0 when it ran to its end), the transcript, the failure.
struct Outcome {
    DWORD exitCode = 0;
    std::string transcript;
    std::string failure;
};

// The script as tolvane-sim plays it through COM: the agent in Tolvane.exe on real windows, the
// operator's lines sent there, the host in its own process.
// `language` (0: the world's) is the host's language for the run.
Outcome RunThroughCom(const fs::path& script, const fs::path& world, int32_t language = 0) {
    const test::TempFolder folder("tolvane-com-script");
    std::wstring arguments = L"run --windows com --script \"" + fs::absolute(script).wstring() + L"\"";
    if (!world.empty())
        arguments += L" --world \"" + fs::absolute(world).wstring() + L"\"";
    if (language != 0)
        arguments += L" --language " + std::to_wstring(language);
    const fs::path out = folder / "transcript.txt";
    const fs::path err = folder / "failure.txt";
    Outcome outcome;
    outcome.exitCode =
        RunProgramIn(L"tolvane-sim.exe", arguments, folder.Path().wstring(), out.wstring(), err.wstring());
    outcome.transcript = test::ReadFileText(out);
    outcome.failure = test::ReadFileText(err);
    return outcome;
}

// The same script in this process on the headless window system.
Outcome RunInProcess(const fs::path& script, const fs::path& world, int32_t language = 0) {
    const test::TempFolder folder("tolvane-headless-script");
    std::ostringstream transcript;
    Outcome outcome;
    {
        sim::World loaded = world.empty() ? sim::DefaultWorld() : sim::LoadWorldFile(world);
        if (language != 0)
            loaded.language = language;
        sim::ScriptRunner runner(std::move(loaded), transcript, folder.Path());
        if (!runner.Run(sim::ParseScript(test::ReadFileBytes(script)))) {
            outcome.exitCode = 1;
            outcome.failure = "tolvane-sim: " + runner.Failure() + "\n";
        }
    }
    outcome.transcript = transcript.str();
    return outcome;
}

struct Case {
    fs::path script;
    fs::path world;
    bool completes;
};

// The example scripts, and a line the operator cannot perform.
std::vector<Case> Cases() {
    const fs::path examples = TOLVANE_EXAMPLE_SCRIPTS;
    const fs::path worlds = examples.parent_path() / "worlds";
    const fs::path own = TOLVANE_SERVER_SCRIPTS;
    return {
        {examples / "total-runout.txt", {}, true},
        {examples / "circular-runout.txt", {}, true},
        {examples / "angularity.txt", {}, true},
        {examples / "angularity-3d.txt", {}, true},
        {examples / "position.txt", {}, true},
        {examples / "position-circle.txt", {}, true},
        {examples / "concentricity.txt", {}, true},
        {examples / "coaxiality.txt", {}, true},
        {examples / "demo.txt", {}, true},
        {examples / "refused-line.txt", worlds / "refused-line.json", true},
        {examples / "core-data-unavailable.txt", worlds / "core-data-unavailable.json", true},
        {examples / "terminate-while-pending.txt", worlds / "line-never-completes.json", true},
        {examples / "parallelism-unit-unit.txt", worlds / "orientation.json", true},
        {examples / "perpendicularity-zone.txt", worlds / "orientation.json", true},
        {examples / "distance.txt", worlds / "report-group.json", true},
        {examples / "angle.txt", worlds / "report-group.json", true},
        {examples / "distance-report-cancelled.txt", worlds / "report-group.json", true},
        {own / "unknown-control.txt", {}, false},
    };
}

class ScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
        ASSERT_TRUE(WaitForNoServer()) << "a server of an earlier test is still running";
        ASSERT_EQ(RunServer(L"/RegServer"), 0u);
        SetServerLinger("0"); // each script's server ends with its host's release
    }
    void TearDown() override {
        EXPECT_EQ(RunServer(L"/UnregServer"), 0u);
        ClearServerLinger();
    }
};

// Each script gives through real COM, line for line, the transcript (and the failure) it gives in one
// process, and the transcript kept beside it where there is one: the examples (among them a message box
// reported and answered across processes, one that opens while the host waits for Initialize, and a
// Terminate while the dialog waits for a line), and a line the operator cannot perform. No server is left
// running afterwards.
TEST_F(ScriptsTest, ScriptsThroughComGiveTheTranscriptsOfOneProcess) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.script.filename().string());
        const Outcome expected = RunInProcess(c.script, c.world);
        ASSERT_EQ(expected.exitCode == 0, c.completes) << expected.failure;
        const Outcome outcome = RunThroughCom(c.script, c.world);
        EXPECT_EQ(outcome.exitCode, expected.exitCode);
        EXPECT_EQ(outcome.transcript, expected.transcript);
        EXPECT_EQ(outcome.failure, expected.failure);
        if (const fs::path kept = fs::path(c.script).replace_extension(".expected"); fs::exists(kept)) {
            EXPECT_EQ(outcome.transcript, test::ReadFileBytes(kept));
        }
        EXPECT_TRUE(WaitForNoServer());
    }
}

// With the host in German each script gives through real COM the transcript it gives in one process,
// and that is the English one except for the texts of the messages.
TEST_F(ScriptsTest, ScriptsInGermanThroughComDifferOnlyInMessageTexts) {
    constexpr int32_t German = 1031;
    for (const Case& c : Cases()) {
        const fs::path kept = fs::path(c.script).replace_extension(".expected");
        if (!fs::exists(kept))
            continue;
        SCOPED_TRACE(c.script.filename().string());
        const Outcome expected = RunInProcess(c.script, c.world, German);
        ASSERT_EQ(expected.exitCode, 0u) << expected.failure;
        const Outcome outcome = RunThroughCom(c.script, c.world, German);
        EXPECT_EQ(outcome.exitCode, 0u) << outcome.failure;
        EXPECT_EQ(outcome.transcript, expected.transcript);
        EXPECT_TRUE(test::DiffersOnlyInMessageTexts(test::ReadFileBytes(kept), outcome.transcript));
        EXPECT_TRUE(WaitForNoServer());
    }
}

// Paths reach tolvane-sim whole even where the ANSI code page cannot write them.
TEST_F(ScriptsTest, ScriptAndWorldInAFolderOutsideTheAnsiCodePage) {
    const fs::path examples = TOLVANE_EXAMPLE_SCRIPTS;
    const test::TempFolder folder("tolvane-com-unicode");
    const fs::path inside = folder.Path() / fs::path(u8"Prüfung \u2206 \u041f\u0440\u0438\u0451\u043c");
    fs::create_directories(inside);
    fs::copy_file(examples / "refused-line.txt", inside / "script.txt");
    fs::copy_file(examples.parent_path() / "worlds" / "refused-line.json", inside / "world.json");

    const Outcome outcome = RunThroughCom(inside / "script.txt", inside / "world.json");
    EXPECT_EQ(outcome.exitCode, 0u) << outcome.failure;
    EXPECT_EQ(outcome.transcript, test::ReadFileBytes(examples / "refused-line.expected"));
    EXPECT_TRUE(WaitForNoServer());
}

} // namespace
} // namespace tolvane::servertest
