// The system service's behaviour that the portable and the Windows implementations share; compiled
// once for each (see PlatformUnderTest.h).
#include "PlatformUnderTest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tolvane::platform {
namespace {

// A folder counts as existing just as a file does; an empty path and a path under a missing folder
// both give false rather than an error.
TEST(SystemCasesTest, FileExistsForFilesAndFolders) {
    test::TempFolder folder;
    std::ofstream(folder / "present.txt") << "x";
    const test::SystemUnderTest system;
    const struct {
        std::filesystem::path path;
        bool exists;
    } cases[] = {{folder / "present.txt", true},
                 {folder.Path(), true},
                 {folder / "absent.txt", false},
                 {folder / "absent" / "deeper.txt", false},
                 {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(system.FileExists(c.path), c.exists) << c.path;
    }
}

// equivalent compares the file system entries themselves, so different spellings of the same
// folder still match.
TEST(SystemCasesTest, ExecutableFolderHoldsTheTestProgram) {
    EXPECT_TRUE(
        std::filesystem::equivalent(test::SystemUnderTest().ExecutableFolder(), TOLVANE_TEST_BINARY_DIR));
}

// Equal readings are allowed, since a thousand calls can fall within one millisecond; only a
// decrease fails.
TEST(SystemCasesTest, ClockNeverRunsBackwards) {
    const test::SystemUnderTest system;
    uint64_t previous = system.Milliseconds();
    for (int i = 0; i < 1000; ++i) {
        const uint64_t now = system.Milliseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
} // namespace tolvane::platform
