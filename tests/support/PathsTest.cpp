/*
 * Tests the path helpers that take Windows path text. JoinPath joins a folder and a part,
 * ToNativePath turns backslash text into a std::filesystem::path, and FileExists checks for files
 * and folders named by such text, with non-ASCII names created in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SupportTestServices.h"
#include "support/Paths.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using namespace modUtilities;

TEST(JoinPathTest, FolderAndPartMeetAtOneBackslash) {
    struct Case {
        std::string folder, part, expected;
    };
    // A part that is absolute or starts with a drive letter replaces the folder. Blanks around
    // both are trimmed, a leading ".\\" is dropped while "..\\" is kept, and a UNC folder is
    // joined like any other. An empty folder with a relative part still yields a leading
    // backslash.
    const std::vector<Case> cases = {
        {"C:\\App", "x.chm", "C:\\App\\x.chm"},
        {"C:\\App\\", "x.chm", "C:\\App\\x.chm"},
        {"C:\\App", "D:\\y.chm", "D:\\y.chm"},
        {"", "D:\\y.chm", "D:\\y.chm"},
        {"C:\\App", ".\\x.chm", "C:\\App\\x.chm"},
        {"  C:\\App\\  ", "  x.chm  ", "C:\\App\\x.chm"},
        {"C:\\App", "  D:y.chm", "D:y.chm"},
        {"C:\\App", "Help\\x.chm", "C:\\App\\Help\\x.chm"},
        {"C:\\App", "..\\x.chm", "C:\\App\\..\\x.chm"},
        {"\\\\server\\share", "x.chm", "\\\\server\\share\\x.chm"},
        {"", "x.chm", "\\x.chm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinPath(c.folder, c.part), c.expected) << c.folder << " + " << c.part;
    }
}

TEST(PathsTest, WindowsTextBecomesAPlatformPath) {
    EXPECT_EQ(ToNativePath("dir\\sub\\file.txt"), std::filesystem::path("dir") / "sub" / "file.txt");
    EXPECT_EQ(ToNativePath("dir/file.txt"), std::filesystem::path("dir") / "file.txt");
    // Both sides go through PathText, so the non-ASCII names are compared in one text form.
    EXPECT_EQ(PathText(ToNativePath("Größe\\ä.txt")), PathText(std::filesystem::path(u8"Größe") / u8"ä.txt"));
    EXPECT_EQ(ToNativePath(""), std::filesystem::path());
}

TEST(FileExistsTest, FindsFilesAndFoldersGivenAsWindowsText) {
    TempFolder folder;
    WriteFileBytes(folder / "sub" / std::filesystem::path(u8"Größe.chm"), "help");
    const std::string base = PathText(folder.Path());
    EXPECT_TRUE(FileExists(base + "\\sub\\Größe.chm"));
    // A folder named by the text counts as existing, not only a file.
    EXPECT_TRUE(FileExists(base + "\\sub"));
    EXPECT_FALSE(FileExists(base + "\\sub\\missing.chm"));
    EXPECT_FALSE(FileExists(base + "\\missing\\Größe.chm"));
    // Empty text names nothing and gives false.
    EXPECT_FALSE(FileExists(""));
}

} // namespace
} // namespace tolvane::test
