// The information-file reader and writer's behaviour that the portable implementation and the
// Windows profile functions share; compiled once for each (see PlatformUnderTest.h).
#include "PlatformUnderTest.h"
#include "TempFolder.h"
#include "common/FileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvane::platform {
namespace {

using test::FolderEntries;
using test::TempFolder;
using tolvane::test::ReadFileBytes;
using tolvane::test::WriteFileBytes;

// Each test gets a fresh temporary folder; mFile is declared after mFolder because its initializer
// uses the folder, and the file itself is not created.
class ProfileFilesCasesTest : public ::testing::Test {
protected:
    TempFolder mFolder;
    std::filesystem::path mFile = mFolder / "program.inf";
    test::ProfileFilesUnderTest mProfiles;
};

// One file that exercises the reader's rules: an entry before any section, padding around names
// and values, quote pairs, half and inner quotes, several equals signs, an empty value, a comment,
// a line without '=', a duplicate key, a padded section name and a repeated section.
constexpr const char* Sample = "key=before any section\r\n"
                               "[LastSeqUsed]\r\n"
                               "  Distance  =  12  \r\n"
                               "Quoted=\"  padded  \"\r\n"
                               "Single='x'\r\n"
                               "Half=\"open\r\n"
                               "Inner=a \"b\" c\r\n"
                               "Equation=a=b=c\r\n"
                               "Empty=\r\n"
                               "; Comment=not an entry\r\n"
                               "no equals sign here\r\n"
                               "Twice=first\r\n"
                               "Twice=second\r\n"
                               "\r\n"
                               "[ SupportFunctions ]\r\n"
                               "ComputeDST1=1\r\n"
                               "Distance=other section\r\n"
                               "[LastSeqUsed]\r\n"
                               "Late=in a repeated section\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

class ProfileReadTest : public ProfileFilesCasesTest, public ::testing::WithParamInterface<ReadCase> {};

// Every case writes the sample afresh and reads with "<default>", so a miss shows as that text.
TEST_P(ProfileReadTest, FollowsTheWindowsReader) {
    WriteFileBytes(mFile, Sample);
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, GetParam().section, GetParam().key, "<default>"),
              GetParam().expected);
}

// Section and key names match without regard to case or surrounding spaces. A matching pair of
// quotes is stripped while a lone or inner quote stays, and the first of two duplicate keys wins.
// The repeated [LastSeqUsed] is not searched, so Late gives the default. The entry written before
// any section cannot be reached with an empty section name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"LastSeqUsed", "Distance", "12"}, ReadCase{"lastsequsED", "DISTANCE", "12"},
        ReadCase{" LastSeqUsed ", " Distance ", "12"}, ReadCase{"LastSeqUsed", "Quoted", "  padded  "},
        ReadCase{"LastSeqUsed", "Single", "x"}, ReadCase{"LastSeqUsed", "Half", "\"open"},
        ReadCase{"LastSeqUsed", "Inner", "a \"b\" c"}, ReadCase{"LastSeqUsed", "Equation", "a=b=c"},
        ReadCase{"LastSeqUsed", "Empty", ""}, ReadCase{"LastSeqUsed", "Twice", "first"},
        ReadCase{"LastSeqUsed", "; Comment", "<default>"},
        ReadCase{"LastSeqUsed", "no equals sign here", "<default>"},
        ReadCase{"LastSeqUsed", "ComputeDST1", "<default>"}, ReadCase{"LastSeqUsed", "Late", "<default>"},
        ReadCase{"SupportFunctions", "Distance", "other section"},
        ReadCase{"SupportFunctions", "computedst1", "1"}, ReadCase{"Missing", "Distance", "<default>"},
        ReadCase{"", "key", "<default>"}, ReadCase{"LastSeqUsed", "", "<default>"}));

// The file is rewritten between reads, so a reader that cached the first content would return "1"
// twice.
TEST_F(ProfileFilesCasesTest, EveryReadSeesTheFileAsItIsNow) {
    WriteFileBytes(mFile, "[s]\nk=1\n");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "1");
    WriteFileBytes(mFile, "[s]\nk=2\n");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "2");
}

// A missing value deletes the key, and a missing key (with a missing value) deletes the whole
// section.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    std::optional<const char*> key;
    std::optional<const char*> value;
    const char* after;
    // Blank lines and line ends around the change are the portable writer's own choice; the Windows
    // functions of the system the tests run on lay the file out their own way, so there only the
    // lines are compared.
    bool portableLayout = false;
};

#ifdef TOLVANE_TEST_WIN32_PLATFORM
// The file's non-empty lines without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    // CR and LF both end a line, and an empty line is dropped, so CRLF and LF text of the same
    // entries give the same list.
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
#endif

class ProfileWriteTest : public ProfileFilesCasesTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    WriteFileBytes(mFile, c.before);
    // Turns each optional const char* into an optional string_view, keeping nullopt as nullopt.
    const auto key = c.key ? std::optional<std::string_view>(*c.key) : std::nullopt;
    const auto value = c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
    // Only lines are compared on Windows when the case uses the portable layout; otherwise every
    // byte must match.
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, c.section, key, value));
#ifdef TOLVANE_TEST_WIN32_PLATFORM
    if (c.portableLayout) {
        EXPECT_EQ(Lines(ReadFileBytes(mFile)), Lines(c.after));
        return;
    }
#endif
    EXPECT_EQ(ReadFileBytes(mFile), c.after);
}

// ReplacesInPlace shows that "A" and "Y" find [a] and " y = 2 " and rewrite that line as "y=5"
// while [b]'s y is untouched. New keys go after a section's last entry and before its trailing
// blank lines. The file's LF line ends are kept, and a new section is preceded by a blank line. A
// missing final line end is added, a byte order mark is kept, and an empty file gets CRLF lines.
// The last argument names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"ReplacesInPlace", "; head\r\n[a]\r\nx=1\r\n y = 2 \r\nz=3\r\n[b]\r\ny=9\r\n", "A", "Y",
                  "5", "; head\r\n[a]\r\nx=1\r\ny=5\r\nz=3\r\n[b]\r\ny=9\r\n"},
        WriteCase{"AppendsAtEndOfSectionBeforeBlankLines", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "new",
                  "v", "[a]\r\nx=1\r\nnew=v\r\n\r\n[b]\r\ny=2\r\n", true},
        WriteCase{"AppendsToHeaderOnlySection", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n", true},
        WriteCase{"KeepsLfLineEnds", "[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n", true},
        WriteCase{"NewSectionAtEndAfterBlankLine", "[a]\r\nx=1\r\n", "b", "k", "v",
                  "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n", true},
        WriteCase{"LastLineWithoutEndGetsOne", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n", true},
        WriteCase{"EmptyValueWritesKeyOnly", "[a]\r\nx=1\r\n", "a", "x", "", "[a]\r\nx=\r\n"},
        WriteCase{"MissingValueDeletesKey", "[a]\r\nx=1\r\ny=2\r\n", "a", "X", std::nullopt,
                  "[a]\r\ny=2\r\n"},
        WriteCase{"MissingKeyDeletesSection", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "A", std::nullopt, std::nullopt,
                  "[b]\r\ny=2\r\n"},
        WriteCase{"DeletingMissingKeyKeepsFile", "[a]\r\nx=1\r\n", "a", "zz", std::nullopt, "[a]\r\nx=1\r\n"},
        WriteCase{"KeepsByteOrderMark", "\xEF\xBB\xBF[a]\r\nx=1\r\n", "a", "x", "2",
                  "\xEF\xBB\xBF[a]\r\nx=2\r\n"},
        WriteCase{"EmptyFile", "", "a", "k", "v", "[a]\r\nk=v\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A new file is written with CRLF line ends; the second write, in different letter case, replaces
// the existing entry.
TEST_F(ProfileFilesCasesTest, WriteCreatesTheFileAndReadsBack) {
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "LastSeqUsed", "Distance", "1"));
    EXPECT_EQ(ReadFileBytes(mFile), "[LastSeqUsed]\r\nDistance=1\r\n");
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "lastsequsED", "distance", "2"));
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "LastSeqUsed", "Distance", ""), "2");
    EXPECT_EQ(ReadFileBytes(mFile), "[LastSeqUsed]\r\nDistance=2\r\n");
}

// After several writes the folder holds only program.inf, so whatever the writer uses on the way
// leaves no other file behind.
TEST_F(ProfileFilesCasesTest, SuccessfulWritesLeaveOnlyTheTarget) {
    for (const char* key : {"k0", "k1", "k2"}) {
        ASSERT_TRUE(mProfiles.WriteProfileString(mFile, "s", key, "v"));
    }
    EXPECT_THAT(FolderEntries(mFolder.Path()), ::testing::ElementsAre("program.inf"));
    EXPECT_EQ(ReadFileBytes(mFile), "[s]\r\nk0=v\r\nk1=v\r\nk2=v\r\n");
}

// The default comes back byte for byte, padding included, for a missing key and for a missing
// file, while an existing empty value gives "" rather than the default.
TEST_F(ProfileFilesCasesTest, MissingEntriesGiveTheDefaultExactlyAsGiven) {
    WriteFileBytes(mFile, "[s]\r\nempty=\r\n");
    for (const char* defaultValue : {"", "dflt", "  padded  ", "\x01"}) {
        SCOPED_TRACE(defaultValue);
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "missing", defaultValue), defaultValue);
        EXPECT_EQ(mProfiles.ReadProfileString(mFolder / "absent.ini", "s", "k", defaultValue), defaultValue);
        EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "empty", defaultValue), "");
    }
}

// Writes a changed value, non-ASCII text, a 1000-character value and a new section, then checks
// that each reads back and that the comment and the other sections are kept.
TEST_F(ProfileFilesCasesTest, WritesRoundTripAndKeepOtherContent) {
    WriteFileBytes(mFile,
                   "; head comment\r\n[a]\r\nx=1\r\n\r\n[LastSeqUsed]\r\nDistance=1\r\n[b]\r\ny=2\r\n");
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
    const std::string text = ReadFileBytes(mFile);
    EXPECT_NE(text.find("; head comment"), std::string::npos);
    // The entry keeps its own spelling and is not added a second time.
    EXPECT_NE(text.find("Distance=2"), std::string::npos);
    // The write through "distance" kept the existing line's spelling instead of adding a
    // lower-case entry.
    EXPECT_EQ(text.find("distance"), std::string::npos);
}

TEST_F(ProfileFilesCasesTest, MissingValueDeletesTheKeyAndMissingKeyTheSection) {
    WriteFileBytes(mFile, "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "A", "X", std::nullopt));
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "x", "gone"), "gone");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "y", ""), "2");
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "a", std::nullopt, std::nullopt));
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "a", "y", "gone"), "gone");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "b", "z", ""), "3");
}

// Both deletions report success on a file that does not exist, yet neither creates it.
TEST_F(ProfileFilesCasesTest, DeletingFromAMissingFileCreatesNothing) {
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "s", "k", std::nullopt));
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "s", std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(mFile));
}

TEST_F(ProfileFilesCasesTest, TextThatWouldBreakTheFileIsRefused) {
    const std::string before = "[a]\r\nx=1\r\n";
    WriteFileBytes(mFile, before);
    // Each case would add a line break, an unintended '=', a section-closing bracket, an empty or
    // blank name, a line starting with '[' or ';', or an embedded NUL; each must fail and leave
    // the file byte for byte as before.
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
        EXPECT_EQ(ReadFileBytes(mFile), before);
    }
}

// A missing parent folder makes the write fail, and the writer does not create the folder.
TEST_F(ProfileFilesCasesTest, UnwritableTargetReportsFailure) {
    EXPECT_FALSE(mProfiles.WriteProfileString(mFolder / "missing" / "x.ini", "s", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(mFolder / "missing"));
}

TEST_F(ProfileFilesCasesTest, RelativePathsMeanTheCurrentFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(mFolder.Path());
    const bool written = mProfiles.WriteProfileString("relative.ini", "s", "k", "here");
    const std::string read = mProfiles.ReadProfileString("relative.ini", "s", "k", "");
    // The current folder is restored before the checks run, so a failing check cannot leave it
    // changed for later tests.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(written);
    EXPECT_EQ(read, "here");
    EXPECT_TRUE(std::filesystem::exists(mFolder / "relative.ini"));
}

} // namespace
} // namespace tolvane::platform
