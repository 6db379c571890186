#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/HostFaults.h"
#include "common/TempFolder.h"
#include "dialogs/ExampleScripts.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/WorldLoader.h"
#include "sim/runner/Replay.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

const fs::path Examples = fs::path(TOLVANE_EXAMPLES);

void SetCaptureFolder(const std::string& folder) {
#ifdef _WIN32
    _putenv_s("TOLVANE_CAPTURE", folder.c_str());
#else
    setenv("TOLVANE_CAPTURE", folder.c_str(), 1);
#endif
}

class CaptureRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
    }
    void TearDown() override { SetCaptureFolder(""); }

    // Runs the script with capture on and returns the transcript; `folder` becomes the one capture the
    // session wrote.
    std::string RunCaptured(sim::World world, const std::string& script, fs::path& folder) {
        const fs::path root = work / "captures";
        fs::remove_all(root);
        SetCaptureFolder(root.string());
        std::ostringstream transcript;
        {
            sim::ScriptRunner runner(std::move(world), transcript, work);
            EXPECT_TRUE(runner.Run(sim::ParseScript(script))) << runner.Failure();
        }
        SetCaptureFolder("");
        std::vector<fs::path> captures;
        for (const auto& entry : fs::directory_iterator(root))
            captures.push_back(entry.path());
        EXPECT_EQ(captures.size(), 1u);
        folder = captures.empty() ? fs::path() : captures.front();
        return transcript.str();
    }

    // The capture holds the session's transcript, and replaying it gives that transcript again.
    void ExpectReplaysEqually(const std::string& transcript, const fs::path& folder) {
        EXPECT_EQ(test::ReadFileText(folder / "transcript.txt"), transcript);
        const sim::ReplayResult replay = sim::ReplayCapture(folder, work);
        EXPECT_TRUE(replay.ran) << replay.failure;
        EXPECT_FALSE(replay.differsAt)
            << "line " << replay.differsAt.value_or(0) << "\n  captured: " << replay.captured
            << "\n  replayed: " << replay.replayed;
        EXPECT_EQ(replay.transcript, transcript);
    }

    const test::TempFolder temp{"tolvane-capture-round-trip"};
    const fs::path work = temp.Path();
};

} // namespace

// Every example script of the relations, captured as it runs and replayed from the capture alone.
TEST_F(CaptureRoundTrip, ExampleSessionsReplayToTheSameTranscript) {
    for (const test::ExampleScript& example : test::TranscribedExamples) {
        SCOPED_TRACE(example.script);
        fs::path folder;
        const std::string transcript = RunCaptured(
            example.world ? sim::LoadWorldFile(Examples / "worlds" / example.world) : sim::DefaultWorld(),
            test::ReadFileText(Examples / "scripts" / (std::string(example.script) + ".txt")), folder);
        if (folder.empty())
            continue;
        // The session's own transcript is what tolvane-sim prints for the example.
        EXPECT_EQ(transcript,
                  test::ReadFileText(Examples / "scripts" / (std::string(example.script) + ".expected")));
        ExpectReplaysEqually(transcript, folder);
    }
}

// One session with a line the host refuses (CommandPost fails), the same line then accepted, and a line
// the host never completes, so that the host terminates the agent while it waits.
TEST_F(CaptureRoundTrip, HostErrorAndTerminateWhileWaitingReplayEqually) {
    fs::path folder;
    const std::string transcript =
        RunCaptured(sim::LoadWorld(test::HostFaultsWorld(Examples / "worlds" / "report-group.json")),
                    test::HostFaultsScript, folder);
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(transcript.find("raise 1000 Host busy\nmessage Error | Host busy\n"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("\tTrue\ncall Terminate\n"), std::string::npos) << transcript;
    ExpectReplaysEqually(transcript, folder);
}

// A replay that goes another way is reported at the first line that differs.
TEST_F(CaptureRoundTrip, ReplayNamesTheFirstLineThatDiffers) {
    fs::path folder;
    const std::string transcript =
        RunCaptured(sim::LoadWorldFile(Examples / "worlds" / "report-group.json"),
                    test::ReadFileText(Examples / "scripts" / "distance.txt"), folder);
    ASSERT_FALSE(folder.empty());
    std::string script = test::ReadFileText(folder / "script.txt");
    const size_t typed = script.find("25.1");
    ASSERT_NE(typed, std::string::npos) << script;
    script.replace(typed, 4, "25.2");
    std::ofstream(folder / "script.txt", std::ios::binary) << script;
    const sim::ReplayResult replay = sim::ReplayCapture(folder, work);
    EXPECT_TRUE(replay.ran) << replay.failure;
    ASSERT_TRUE(replay.differsAt);
    EXPECT_EQ(replay.captured, "post DV 8,1,25.1\tTrue\tTrue");
    EXPECT_EQ(replay.replayed, "post DV 8,1,25.2\tTrue\tTrue");
    std::istringstream lines(transcript);
    std::string line;
    size_t number = 1;
    while (std::getline(lines, line) && line != replay.captured)
        ++number;
    EXPECT_EQ(*replay.differsAt, number);
}
