/*
 * Tests the diagnostics sink. Diagnose writes "name: text" lines to the target set by
 * SetDiagnosticsTarget, which is a file path to append to or "" for off, and each live
 * DiagnosticCapture records the same lines. Captures nest, and each holds only the lines made
 * during its own lifetime; one capture also collects all lines from several threads. The fixture
 * puts the target back because each test changes it.
 */
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/FileText.h"
#include "platform/Diagnostics.h"
#include "platform/TempFolder.h"

namespace tolvane::platform {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using tolvane::test::ReadFileBytes;
using tolvane::test::WriteFileBytes;

// Restores the test main's target after a test that changes it.
class DiagnosticsTarget : public ::testing::Test {
protected:
    ~DiagnosticsTarget() override { SetDiagnosticsTarget("stderr"); }
};

// The target is off, which proves the captures record lines independently of the file output.
TEST_F(DiagnosticsTarget, CapturesNestAndRecordOnlyTheirOwnLifetime) {
    SetDiagnosticsTarget("");
    EXPECT_FALSE(DiagnosticsEnabled());
    DiagnosticCapture outer;
    Diagnose("Unload", "first");
    std::vector<std::string> inner;
    {
        DiagnosticCapture capture;
        Diagnose("Terminate", "second");
        // Lines are copied while the inner capture is alive; once it is destroyed, only the outer
        // one records.
        inner = capture.Lines();
    }
    Diagnose("ShowSelf", "third");
    EXPECT_THAT(inner, ElementsAre("Terminate: second"));
    EXPECT_THAT(outer.Lines(), ElementsAre("Unload: first", "Terminate: second", "ShowSelf: third"));
}

TEST_F(DiagnosticsTarget, FileTargetAppendsOneLinePerCall) {
    TempFolder folder;
    const std::string path = (folder / "diagnostics.log").string();
    // The existing "earlier" line has to survive, which shows the target file is appended to, not
    // truncated.
    WriteFileBytes(path, "earlier\n");
    SetDiagnosticsTarget(path);
    EXPECT_TRUE(DiagnosticsEnabled());
    Diagnose("Unload", "file not found");
    // An empty text still gives the name, a colon with its space, and a line end.
    Diagnose("Terminate", "");
    EXPECT_EQ(ReadFileBytes(path), "earlier\nUnload: file not found\nTerminate: \n");
}

TEST_F(DiagnosticsTarget, OffWritesNothing) {
    TempFolder folder;
    const std::string path = (folder / "off.log").string();
    SetDiagnosticsTarget(path);
    // Turning the target off before any call means the file is never created.
    SetDiagnosticsTarget("");
    Diagnose("Unload", "ignored");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Four threads of 250 calls each must give exactly 1000 lines, so no line is lost to concurrent
// calls.
TEST_F(DiagnosticsTarget, CaptureRecordsEveryCallFromManyThreads) {
    SetDiagnosticsTarget("");
    DiagnosticCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i)
                Diagnose("worker", "line");
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(capture.Lines().size(), 1000u);
}

} // namespace
} // namespace tolvane::platform
