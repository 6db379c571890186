/*
 * Tests the portable profile-file reader and writer against real files in a temporary folder.
 * Reads fall back to the caller's default when the file is missing or is a folder. Failed writes
 * return false and leave no extra entries in the folder. An added entry must not change a last
 * line that ends in a bare carriage return.
 */
#include "TempFolder.h"
#include "common/FileSizeLimit.h"
#include "common/FileText.h"
#include "platform/portable/PortableProfileFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace tolvane::platform {
namespace {

using portable::PortableProfileFiles;
using test::FolderEntries;
using test::TempFolder;
using tolvane::test::ReadFileBytes;
using tolvane::test::WriteFileBytes;

class ProfileFilesTest : public ::testing::Test {
protected:
    TempFolder mFolder;
    std::filesystem::path mFile = mFolder / "program.inf";
    PortableProfileFiles mProfiles;
};

TEST_F(ProfileFilesTest, MissingOrUnreadableFileGivesTheDefault) {
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", "dflt"), "dflt");
    // Turning the path into a folder makes the file exist but unreadable, and the empty default
    // comes back.
    std::filesystem::create_directory(mFile);
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "");
}

TEST_F(ProfileFilesTest, UnwritableTargetsReportFailureAndLeaveNoTemporaryFiles) {
    EXPECT_FALSE(mProfiles.WriteProfileString(mFolder / "missing" / "x.ini", "s", "k", "v"));
    std::filesystem::create_directory(mFile);
    EXPECT_FALSE(mProfiles.WriteProfileString(mFile, "s", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(mFile));
    // Only the folder made above remains, so a failed write leaves no temporary file beside it.
    EXPECT_THAT(FolderEntries(mFolder.Path()), ::testing::ElementsAre("program.inf"));
}

// A carriage return that ends the file without a line feed is part of the last line; an entry added
// after that line leaves its value as it was.
TEST_F(ProfileFilesTest, AnEntryAddedAfterALastLineEndingInACarriageReturnLeavesItsValue) {
    const struct {
        const char* text;
        const char* section;
    } cases[] = {
        {"[s]\ny=v\r", "s"},
        {"[s]\ny=v\r", "t"},
        {"[s]\r\ny=v\r", "t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + [" + c.section + "]");
        WriteFileBytes(mFile, c.text);
        // The value read before the write is the reference, whatever the reader makes of the
        // trailing carriage return.
        const std::string before = mProfiles.ReadProfileString(mFile, "s", "y", "");
        ASSERT_TRUE(mProfiles.WriteProfileString(mFile, c.section, "k", "1"));
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "y", ""), before);
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, c.section, "k", ""), "1");
    }
}

#ifndef _WIN32
TEST_F(ProfileFilesTest, AWriteTheDiskRefusesHalfWayKeepsTheOldFile) {
    const std::string before = "[a]\r\nx=1\r\n";
    WriteFileBytes(mFile, before);
    bool written = true;
    {
        // The limit sits four bytes above the old file's size, while the entry adds a 64-character
        // value, so the rewrite cannot finish.
        const tolvane::test::FileSizeLimit limit(before.size() + 4);
        written = mProfiles.WriteProfileString(mFile, "a", "long", std::string(64, 'v'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(mFile), before);
    EXPECT_THAT(FolderEntries(mFolder.Path()), ::testing::ElementsAre("program.inf"));
}
#endif

} // namespace
} // namespace tolvane::platform
