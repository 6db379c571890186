#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "common/HostFaults.h"
#include "common/TempFolder.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/runner/Replay.h"

namespace tolvane::servertest {
namespace {

namespace fs = std::filesystem;

class CaptureThroughComTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
        ASSERT_TRUE(WaitForNoServer()) << "a server of an earlier test is still running";
        ASSERT_EQ(RunServer(L"/RegServer"), 0u);
        // Each session starts its own server, which ends at once after the host's release.
        SetServerLinger("0");
    }
    void TearDown() override {
        _putenv_s("TOLVANE_CAPTURE", "");
        EXPECT_EQ(RunServer(L"/UnregServer"), 0u);
        ClearServerLinger();
    }

    // Runs the script through COM with capture on in the server (the server inherits the variable from
    // the host that starts it) and returns the host's transcript; `capture` becomes the one session
    // folder the server wrote.
    std::string RunCaptured(const fs::path& script, const fs::path& world, fs::path& capture) {
        const fs::path root = work.Path() / "captures";
        fs::remove_all(root);
        _putenv_s("TOLVANE_CAPTURE", root.string().c_str());
        std::wstring arguments = L"run --windows com --script \"" + fs::absolute(script).wstring() + L"\"";
        if (!world.empty())
            arguments += L" --world \"" + fs::absolute(world).wstring() + L"\"";
        const fs::path out = work.Path() / "transcript.txt";
        const fs::path err = work.Path() / "failure.txt";
        const DWORD exitCode =
            RunProgramIn(L"tolvane-sim.exe", arguments, work.Path().wstring(), out.wstring(), err.wstring());
        _putenv_s("TOLVANE_CAPTURE", "");
        EXPECT_EQ(exitCode, 0u) << test::ReadFileText(err);
        EXPECT_TRUE(WaitForNoServer());
        std::vector<fs::path> sessions;
        if (fs::exists(root))
            for (const auto& entry : fs::directory_iterator(root))
                sessions.push_back(entry.path());
        EXPECT_EQ(sessions.size(), 1u);
        capture = sessions.empty() ? fs::path() : sessions.front();
        return test::ReadFileText(out);
    }

    // The server's capture holds the host's transcript, and replaying it in this process on the headless
    // window system gives that transcript again.
    void ExpectReplaysEqually(const std::string& transcript, const fs::path& capture) {
        ASSERT_FALSE(capture.empty());
        EXPECT_EQ(test::ReadFileText(capture / "transcript.txt"), transcript);
        const fs::path replayFolder = work.Path() / "replay";
        fs::create_directories(replayFolder);
        const sim::ReplayResult replay = sim::ReplayCapture(capture, replayFolder);
        EXPECT_TRUE(replay.ran) << replay.failure << "\n" << test::ReadFileText(capture / "script.txt");
        EXPECT_FALSE(replay.differsAt)
            << "line " << replay.differsAt.value_or(0) << "\n  captured: " << replay.captured
            << "\n  replayed: " << replay.replayed << "\n"
            << test::ReadFileText(capture / "script.txt");
    }

    test::TempFolder work{"tolvane-com-capture"};
};

// Each of the nine relations, driven through real COM on the server's real windows with capture on,
// replays from its capture to the same transcript; so do a line the host refuses and a Terminate while
// the dialog waits for a line.
TEST_F(CaptureThroughComTest, CapturesOfEveryRelationReplayToTheSameTranscript) {
    const fs::path examples = TOLVANE_EXAMPLE_SCRIPTS;
    const fs::path worlds = examples.parent_path() / "worlds";
    const struct {
        const char* script;
        const char* world;
    } cases[] = {
        {"total-runout", nullptr},
        {"circular-runout", nullptr},
        {"angularity", nullptr},
        {"position", nullptr},
        {"concentricity", nullptr},
        {"coaxiality", nullptr},
        {"distance", "report-group.json"},
        {"angle", "report-group.json"},
        {"parallelism-unit-unit", "orientation.json"},
        {"perpendicularity-zone", "orientation.json"},
        {"refused-line", "refused-line.json"},
        {"terminate-while-pending", "line-never-completes.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fs::path capture;
        const std::string transcript = RunCaptured(examples / (std::string(c.script) + ".txt"),
                                                   c.world ? worlds / c.world : fs::path(), capture);
        EXPECT_EQ(transcript, test::ReadFileText(examples / (std::string(c.script) + ".expected")));
        ExpectReplaysEqually(transcript, capture);
    }
}

// One session with a line whose CommandPost fails (a host error), the line accepted the next time, and a
// line the host never completes, ended by the host's Terminate while the dialog waits for it.
TEST_F(CaptureThroughComTest, HostErrorAndTerminateWhileWaitingReplayEqually) {
    const fs::path examples = TOLVANE_EXAMPLE_SCRIPTS;
    const fs::path worldFile = work.Path() / "faults.json";
    const fs::path scriptFile = work.Path() / "faults.txt";
    std::ofstream(worldFile, std::ios::binary)
        << test::HostFaultsWorld(examples.parent_path() / "worlds" / "report-group.json");
    std::ofstream(scriptFile, std::ios::binary) << test::HostFaultsScript;
    fs::path capture;
    const std::string transcript = RunCaptured(scriptFile, worldFile, capture);
    EXPECT_NE(transcript.find("raise 1000 Host busy\nmessage Error | Host busy\n"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("\tTrue\ncall Terminate\n"), std::string::npos) << transcript;
    ExpectReplaysEqually(transcript, capture);
}

} // namespace
} // namespace tolvane::servertest
