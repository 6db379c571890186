#include "FileText.h"
#include "TempFolder.h"
#include "platform/portable/PortableProfileFiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace tolvane::platform {
namespace {

using portable::PortableProfileFiles;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

class ProfileFilesTest : public ::testing::Test {
protected:
    TempFolder mFolder;
    std::filesystem::path mFile = mFolder / "program.inf";
    PortableProfileFiles mProfiles;
};

constexpr const char* kSample = "key=before any section\r\n"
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

class ProfileReadTest : public ProfileFilesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, FollowsTheWindowsReader) {
    WriteAll(mFile, kSample);
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, GetParam().section, GetParam().key, "<default>"),
              GetParam().expected);
}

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
        ReadCase{"", "key", "<default>"}));

TEST_F(ProfileFilesTest, MissingOrUnreadableFileGivesTheDefault) {
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", "dflt"), "dflt");
    std::filesystem::create_directory(mFile);
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "");
}

TEST_F(ProfileFilesTest, EveryReadSeesTheFileAsItIsNow) {
    WriteAll(mFile, "[s]\nk=1\n");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "1");
    WriteAll(mFile, "[s]\nk=2\n");
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "s", "k", ""), "2");
}

struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    std::optional<const char*> key;
    std::optional<const char*> value;
    const char* after;
};

class ProfileWriteTest : public ProfileFilesTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    WriteAll(mFile, c.before);
    const auto key = c.key ? std::optional<std::string_view>(*c.key) : std::nullopt;
    const auto value = c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, c.section, key, value));
    EXPECT_EQ(ReadAll(mFile), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(WriteCase{"ReplacesInPlace", "; head\r\n[a]\r\nx=1\r\n y = 2 \r\nz=3\r\n[b]\r\ny=9\r\n",
                                "A", "Y", "5", "; head\r\n[a]\r\nx=1\r\ny=5\r\nz=3\r\n[b]\r\ny=9\r\n"},
                      WriteCase{"AppendsAtEndOfSectionBeforeBlankLines", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n",
                                "a", "new", "v", "[a]\r\nx=1\r\nnew=v\r\n\r\n[b]\r\ny=2\r\n"},
                      WriteCase{"AppendsToHeaderOnlySection", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n"},
                      WriteCase{"KeepsLfLineEnds", "[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n"},
                      WriteCase{"NewSectionAtEndAfterBlankLine", "[a]\r\nx=1\r\n", "b", "k", "v",
                                "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
                      WriteCase{"LastLineWithoutEndGetsOne", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
                      WriteCase{"EmptyValueWritesKeyOnly", "[a]\r\nx=1\r\n", "a", "x", "", "[a]\r\nx=\r\n"},
                      WriteCase{"MissingValueDeletesKey", "[a]\r\nx=1\r\ny=2\r\n", "a", "X", std::nullopt,
                                "[a]\r\ny=2\r\n"},
                      WriteCase{"MissingKeyDeletesSection", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "A", std::nullopt,
                                std::nullopt, "[b]\r\ny=2\r\n"},
                      WriteCase{"DeletingMissingKeyKeepsFile", "[a]\r\nx=1\r\n", "a", "zz", std::nullopt,
                                "[a]\r\nx=1\r\n"},
                      WriteCase{"KeepsByteOrderMark", "\xEF\xBB\xBF[a]\r\nx=1\r\n", "a", "x", "2",
                                "\xEF\xBB\xBF[a]\r\nx=2\r\n"},
                      WriteCase{"EmptyFile", "", "a", "k", "v", "[a]\r\nk=v\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ProfileFilesTest, WriteCreatesTheFileAndReadsBack) {
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "LastSeqUsed", "Distance", "1"));
    EXPECT_EQ(ReadAll(mFile), "[LastSeqUsed]\r\nDistance=1\r\n");
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "lastsequsED", "distance", "2"));
    EXPECT_EQ(mProfiles.ReadProfileString(mFile, "LastSeqUsed", "Distance", ""), "2");
    EXPECT_EQ(ReadAll(mFile), "[LastSeqUsed]\r\nDistance=2\r\n");
}

TEST_F(ProfileFilesTest, DeletingFromAMissingFileCreatesNothing) {
    EXPECT_TRUE(mProfiles.WriteProfileString(mFile, "s", "k", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(mFile));
}

TEST_F(ProfileFilesTest, TextThatWouldBreakTheFileIsRefused) {
    const std::string before = "[a]\r\nx=1\r\n";
    WriteAll(mFile, before);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Case& c :
         {Case{"a", "x", "1\r\n[evil]"}, Case{"a", "x\ny", "1"}, Case{"a", "k=v", "1"}, Case{"a]", "x", "1"},
          Case{"", "x", "1"}, Case{"a", "  ", "1"}, Case{"a", "[x", "1"}, Case{"a", ";x", "1"}}) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        EXPECT_FALSE(mProfiles.WriteProfileString(mFile, c.section, c.key, c.value));
        EXPECT_EQ(ReadAll(mFile), before);
    }
}

TEST_F(ProfileFilesTest, UnwritableTargetsReportFailureAndLeaveNoTemporaryFiles) {
    EXPECT_FALSE(mProfiles.WriteProfileString(mFolder / "missing" / "x.ini", "s", "k", "v"));
    std::filesystem::create_directory(mFile);
    EXPECT_FALSE(mProfiles.WriteProfileString(mFile, "s", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(mFile));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), 1);
}

TEST_F(ProfileFilesTest, SuccessfulWritesLeaveOnlyTheTarget) {
    for (const char* key : {"k0", "k1", "k2"}) {
        ASSERT_TRUE(mProfiles.WriteProfileString(mFile, "s", key, "v"));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), 1);
    EXPECT_EQ(ReadAll(mFile), "[s]\r\nk0=v\r\nk1=v\r\nk2=v\r\n");
}

} // namespace
} // namespace tolvane::platform
