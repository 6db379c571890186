/*
 * Exercises the INI helpers on real files in a temporary folder, passing each path as Windows text
 * built by IniPath. The tests write values and read them back, match section and key names
 * regardless of case, and expect empty results for absent entries, files or folders. They also
 * check that long values are cut to MaxIniValueLength and that an unwritable target gives false.
 * On non-Windows builds a FileSizeLimit checks that a write refused part-way leaves the old file
 * as it was, with no other file beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SupportTestServices.h"
#include "common/FileSizeLimit.h"
#include "support/Paths.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using namespace modUtilities;

// The information file's path as the host names it: Windows text.
std::string IniPath(const TempFolder& folder, const std::string& name) {
    // The host path is the folder's text joined with a backslash, whatever separator the platform
    // itself uses.
    return PathText(folder.Path()) + "\\" + name;
}

TEST(IniFilesTest, WrittenEntriesReadBack) {
    TempFolder folder;
    const std::string file = IniPath(folder, "Part.ini");
    EXPECT_TRUE(WriteIniValue(file, "LastSeqUsed", "PA", "12"));
    EXPECT_TRUE(WriteIniValue(file, "SupportFunctions", "ComputeDIST1", "1"));
    // Writing the same key again replaces its value, so the read below sees 13, not 12.
    EXPECT_TRUE(WriteIniValue(file, "LastSeqUsed", "PA", "13"));
    EXPECT_EQ(ReadIniValue(file, "LastSeqUsed", "PA"), "13");
    // The same entry is found with section and key in lower case.
    EXPECT_EQ(ReadIniValue(file, "lastseqused", "pa"), "13");
    EXPECT_EQ(ReadIniValue(file, "SupportFunctions", "ComputeDIST1"), "1");
    EXPECT_TRUE(std::filesystem::exists(folder / "Part.ini"));
}

TEST(IniFilesTest, MissingEntriesAndFilesReadAsEmpty) {
    TempFolder folder;
    const std::string file = IniPath(folder, "Part.ini");
    WriteFileBytes(folder / "Part.ini", "[LastSeqUsed]\r\nPA=4\r\n");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {file, "LastSeqUsed|PE"},
        {file, "Other|PA"},
        {IniPath(folder, "Missing.ini"), "LastSeqUsed|PA"},
        {IniPath(folder, "NoFolder\\Part.ini"), "LastSeqUsed|PA"},
    };
    for (const auto& [path, entry] : cases) {
        // Each case packs section and key as "section|key" and is split at the bar.
        const auto bar = entry.find('|');
        EXPECT_EQ(ReadIniValue(path, entry.substr(0, bar), entry.substr(bar + 1)), "")
            << path << " " << entry;
    }
    // The entry that does exist still reads, so the empty results above come from the missing
    // parts and not from an unreadable file.
    EXPECT_EQ(ReadIniValue(file, "LastSeqUsed", "PA"), "4");
}

TEST(IniFilesTest, LongValuesAreCutToTheBuffer) {
    TempFolder folder;
    const std::string file = IniPath(folder, "Part.ini");
    // The first value of 4095 characters comes back whole, and the second of 5000 is cut to
    // MaxIniValueLength. The last keeps its 4094 'u' and the "ä", and the "ö" after them is
    // dropped whole.
    WriteFileBytes(folder / "Part.ini", "[S]\r\nexact=" + std::string(4095, 'e') +
                                            "\r\nlong=" + std::string(5000, 'l') +
                                            "\r\numlauts=" + std::string(4094, 'u') + "äö\r\n");
    EXPECT_EQ(ReadIniValue(file, "S", "exact"), std::string(4095, 'e'));
    EXPECT_EQ(ReadIniValue(file, "S", "long"), std::string(MaxIniValueLength, 'l'));
    EXPECT_EQ(ReadIniValue(file, "S", "umlauts"), std::string(4094, 'u') + "ä");
}

TEST(IniFilesTest, UnwritableFileReportsFalse) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Part.ini"); // a folder where the file should be
    // The failure is reported through the false result, not by throwing.
    EXPECT_FALSE(WriteIniValue(IniPath(folder, "Part.ini"), "LastSeqUsed", "PA", "1"));
}

#ifndef _WIN32
TEST(IniFilesTest, AWriteTheDiskRefusesHalfWayKeepsTheOldFile) {
    TempFolder folder;
    const std::string before = "[LastSeqUsed]\r\nPA=4\r\n";
    WriteFileBytes(folder / "Part.ini", before);
    bool written = true;
    {
        // The limit allows only four bytes beyond the old content, so adding a 64-character value
        // cannot complete. The inner block bounds the limit's lifetime, so the checks below run
        // without it.
        const FileSizeLimit limit(before.size() + 4);
        written = WriteIniValue(IniPath(folder, "Part.ini"), "LastSeqUsed", "PE", std::string(64, '7'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(folder / "Part.ini"), before);
    // Only Part.ini is left in the folder, so no partial or side file remains from the refused
    // write.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Part.ini"});
}
#endif

} // namespace
} // namespace tolvane::test
