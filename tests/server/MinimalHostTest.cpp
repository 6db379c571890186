// The minimal host of examples/hosts against the registered server: an unattended operator types the
// tolerance of a concentricity and presses OK, and the host prints the lines it ran and completed and the
// relation the agent recorded, as examples/hosts/MinimalHost.expected holds them.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "common/FileText.h"
#include "common/TempFolder.h"

namespace tolvane::servertest {
namespace {

using test::ReadFileText;

TEST(MinimalHostTest, ServesAConcentricityToItsRecord) {
    ASSERT_TRUE(WaitForNoServer()) << "a server of an earlier test is still running";
    ASSERT_EQ(RunServer(L"/RegServer"), 0u);
    SetServerLinger("0"); // the server ends with the host's release
    const test::TempFolder folder("tolvane-minimal-host");
    const auto out = folder / "out.txt";
    const auto err = folder / "err.txt";
    const DWORD exitCode = RunProgramIn(L"tolvane-minimal-host.exe", L"Tolvane.ConcCoaxAgent /operate 0.02",
                                        folder.Path().wstring(), out.wstring(), err.wstring());
    EXPECT_EQ(RunServer(L"/UnregServer"), 0u);
    ClearServerLinger();
    EXPECT_EQ(exitCode, 0u) << ReadFileText(out) << ReadFileText(err);
    EXPECT_EQ(ReadFileText(out), ReadFileText(TOLVANE_MINIMAL_HOST_EXPECTED));
    EXPECT_TRUE(WaitForNoServer()) << "the server did not end after the host released its agent";
}

} // namespace
} // namespace tolvane::servertest
