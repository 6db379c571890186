/*
 * Checks Win32ProfileFiles, which reads and writes entries in section-and-key text files. Each
 * test writes a file into its own temporary folder and then reads or writes through the object.
 * The results show how names are matched, how values are trimmed and unquoted, which writes are
 * refused, and how accepted writes change the file.
 */
#include "FileText.h"
#include "TempFolder.h"
#include "platform/win32/Win32ProfileFiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace tolvane::platform {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;
using win32::Win32ProfileFiles;

class Win32ProfileFilesTest : public ::testing::Test {
protected:
    TempFolder mFolder;
    // Declared after mFolder, so the folder already exists when this path is built from it; member
    // order decides that.
    std::filesystem::path mFile = mFolder / "program.inf";
    Win32ProfileFiles mProfiles;
};

// One file holding the awkward cases: a key before any section, an unclosed quote, quotes inside a
// value, a line without an equals sign, a duplicate key, padded names and values, single quotes,
// extra equals signs, an empty value, a comment, a section name with spaces inside its brackets,
// and LastSeqUsed repeated at the end.
constexpr const char* kSample = "key=before any section\r\n[LastSeqUsed]\r\nHalf=\"open\r\nInner=a \"b\" "
                                "c\r\nno equals sign here\r\nTwice=first\r\nTwice=second\r\n"
                                "  Distance  =  12  \r\n"
                                "Quoted=\"  padded  \"\r\n"
                                "Single='x'\r\n"
                                "Equation=a=b=c\r\n"
                                "Empty=\r\n"
                                "; Comment=not an entry\r\n"
                                "\r\n"
                                "[ SupportFunctions ]\r\n"
                                "ComputeDST1=1\r\n"
                                "Distance=other section\r\n[LastSeqUsed]\r\nLate=in a repeated section\r\n";

TEST_F(Win32ProfileFilesTest, ReadsLikeThePortableReader) {
    WriteAll(mFile, kSample);
    // Section and key names match without regard to case or surrounding spaces. A value is trimmed
    // and then loses one matching pair of double or single quotes, so Quoted keeps its inner
    // spaces, while Half, with only an opening quote, keeps that quote. Only the first of two
    // equal keys counts, and only the first section with a given name is searched, so Late is not
    // found. A key before any section, a comment line and a line without an equals sign are not
    // entries.
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"LastSeqUsed", "Distance", "12"},
        {"lastsequsED", "DISTANCE", "12"},
        {" LastSeqUsed ", " Distance ", "12"},
        {"LastSeqUsed", "Quoted", "  padded  "},
        {"LastSeqUsed", "Single", "x"},
        {"LastSeqUsed", "Equation", "a=b=c"},
        {"LastSeqUsed", "Empty", ""},
        {"LastSeqUsed", "ComputeDST1", "<default>"},
        {"SupportFunctions", "Distance", "other section"},
        {"SupportFunctions", "computedst1", "1"},
        {"Missing", "Distance", "<default>"},
        {"", "Distance", "<default>"},
        {"LastSeqUsed", "", "<default>"},
        {"LastSeqUsed", "Half", "\"open"},
        {"LastSeqUsed", "Inner", "a \"b\" c"},
        {"LastSeqUsed", "Twice", "first"},
        {"LastSeqUsed", "; Comment", "<default>"},
        {"LastSeqUsed", "no equals sign here", "<default>"},
        {"LastSeqUsed", "Late", "<default>"},
        {"", "key", "<default>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, c.section, c.key, "<default>"), c.expected);
    }
}

TEST_F(Win32ProfileFilesTest, MissingEntriesGiveTheDefaultExactlyAsGiven) {
    WriteAll(mFile, "[s]\r\nempty=\r\n");
    // The default comes back exactly as passed, spaces and control characters included, for a
    // missing key and a missing file alike. An entry that exists with an empty value gives an
    // empty text, not the default.
    for (const char* defaultValue : {"", "dflt", "  padded  ", "\x01"}) {
        SCOPED_TRACE(defaultValue);
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "missing", defaultValue), defaultValue);
        EXPECT_EQ(mProfiles.ReadProfileString(mFolder / "absent.ini", "s", "k", defaultValue), defaultValue);
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "empty", defaultValue), "");
    }
}

// Nothing is cached between calls, so the second read sees the rewritten file.
TEST_F(Win32ProfileFilesTest, EveryReadSeesTheFileAsItIsNow) {
    WriteAll(mFile, "[s]\r\nk=1\r\n");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "1");
    WriteAll(mFile, "[s]\r\nk=2\r\n");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "2");
}

// A write matches section and key case-insensitively, replaces the value in place and appends an
// unknown section at the end. Comments and other sections stay untouched, and UTF-8 text and a
// 1000-character value read back unchanged.
TEST_F(Win32ProfileFilesTest, WritesRoundTripAndKeepOtherContent) {
    WriteAll(mFile, "; head comment\r\n[a]\r\nx=1\r\n\r\n[LastSeqUsed]\r\nDistance=1\r\n[b]\r\ny=2\r\n");
    const std::string longValue(1000, 'v');
    ASSERT_TRUE(mProfiles.WriteProfileString(mFile, "lastsequsED", "distance", "2"));
    ASSERT_TRUE(mProfiles.WriteProfileString(mFile, "LastSeqUsed", "Greeting", "Grüße"));
    ASSERT_TRUE(mProfiles.WriteProfileString(mFile, "LastSeqUsed", "Long", longValue));
    ASSERT_TRUE(mProfiles.WriteProfileString(mFile, "New", "k", "v"));

    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "LastSeqUsed", "Distance", ""), "2");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "lastseqused", "GREETING", ""), "Grüße");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "LastSeqUsed", "Long", ""), longValue);
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "new", "K", ""), "v");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "x", ""), "1");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "b", "y", ""), "2");
    const std::string text = ReadAll(mFile);
    EXPECT_NE(text.find("; head comment"), std::string::npos);
    // The entry keeps its own spelling and is not added a second time.
    EXPECT_NE(text.find("Distance=2"), std::string::npos);
    EXPECT_EQ(text.find("distance"), std::string::npos);
}

// A missing value deletes just the key; a missing key deletes the whole section and leaves other
// sections alone.
TEST_F(Win32ProfileFilesTest, MissingValueDeletesTheKeyAndMissingKeyTheSection) {
    WriteAll(mFile, "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "A", "X", std::nullopt));
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "x", "gone"), "gone");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "y", ""), "2");
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "a", std::nullopt, std::nullopt));
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "y", "gone"), "gone");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "b", "z", ""), "3");
}

// Deleting from a file that does not exist counts as success and does not create the file.
TEST_F(Win32ProfileFilesTest, DeletingFromAMissingFileCreatesNothing) {
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "s", "k", std::nullopt));
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "s", std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(mFile));
}

// Each case would otherwise put a line break, a key/value separator, a bracket, a comment mark, an
// empty or blank name, or an embedded NUL into the file. The write fails and the file stays byte
// for byte as before.
TEST_F(Win32ProfileFilesTest, TextThatWouldBreakTheFileIsRefused) {
    const std::string before = "[a]\r\nx=1\r\n";
    WriteAll(mFile, before);
    const struct {
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"a", "x", "1\r\n[evil]"}, {"a", "x\ny", "1"}, {"a", "k=v", "1"},
        {"a]", "x", "1"},          {"", "x", "1"},     {"a", "  ", "1"},
        {"a", "[x", "1"},          {"a", ";x", "1"},   {"a", "x", std::string("1\0[evil]", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section + "/" + c.key + "/" + c.value);
        EXPECT_FALSE(mProfiles.WriteProfileString(mFile, c.section, c.key, c.value));
        EXPECT_EQ(ReadAll(mFile), before);
    }
}

// The write fails rather than creating the missing parent folder.
TEST_F(Win32ProfileFilesTest, UnwritableTargetReportsFailure) {
    EXPECT_FALSE(mProfiles.WriteProfileString(mFolder / "missing" / "x.ini", "s", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(mFolder / "missing"));
}

// The current folder is set back before any check, so a failure cannot leave later tests running
// in the temporary folder.
TEST_F(Win32ProfileFilesTest, RelativePathsMeanTheCurrentFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(mFolder.Path());
    const bool written = mProfiles.WriteProfileString("relative.ini", "s", "k", "here");
    const std::string read = mProfiles.ReadProfileString("relative.ini", "s", "k", "");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(written);
    EXPECT_EQ(read, "here");
    EXPECT_TRUE(std::filesystem::exists(mFolder / "relative.ini"));
}

} // namespace
} // namespace tolvane::platform
