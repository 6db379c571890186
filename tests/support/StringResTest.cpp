/*
 * Checks the text service that maps a language id to a three-letter code, finds a resource library
 * for each block of 1000 text numbers, caches the loaded libraries and falls back when a text or a
 * library is missing. Most tests use the TextServiceTest fixture. They copy built libraries into
 * the test's executable folder, then call StartTexts, which runs InitResStrings and then
 * SetResLanguage, and then read texts. They check the fixture's load and live module counts and
 * the state exposed by ResStringState. The fixture releases the service in SetUp and TearDown, so
 * each test must start texts before any lookup can succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextServiceFixture.h"
#include "automation/Error.h"
#include "support/Paths.h"
#include "support/ResState.h"
#include "support/StringRes.h"

namespace tolvane::test {
namespace {

using namespace modStringRes;

// This is the text a lookup returns when the library for a number cannot be loaded, or when
// neither the text nor its block's base text is present. It is held as a std::string so that
// EXPECT_EQ compares contents rather than pointers.
const std::string NotFound(ResourceFileNotFound);

// Each listed LCID expects its own code, and -1 expects PIG. Every other value expects ENU,
// including 0, negative values, INT32_MAX and an unlisted LCID such as 7177, so the default case
// of the mapping must stay English.
TEST(LanguageCodeTest, EveryListedLcidHasItsCodeAndAllOthersAreEnglish) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1028, "CHT"}, {1030, "DAN"}, {1031, "DEU"}, {1034, "ESP"}, {1036, "FRA"},       {1040, "ITA"},
        {1041, "JPN"}, {1042, "KOR"}, {1043, "NLD"}, {1044, "NOR"}, {1046, "PTB"},       {1053, "SVE"},
        {2052, "CHS"}, {2055, "DES"}, {2057, "ENG"}, {2058, "ESM"}, {2060, "FRB"},       {2064, "ITS"},
        {2067, "NLB"}, {2068, "NON"}, {2070, "PTG"}, {3079, "DEA"}, {3081, "ENA"},       {3082, "ESN"},
        {3084, "FRC"}, {4105, "ENC"}, {4108, "FRS"}, {5129, "ENZ"}, {6153, "ENI"},       {-1, "PIG"},
        {1033, "ENU"}, {0, "ENU"},    {1029, "ENU"}, {-2, "ENU"},   {2147483647, "ENU"}, {7177, "ENU"},
    };
    for (const auto& [lcid, code] : cases) {
        // One loop checks every row, so the LCID is streamed into the message to name the failing
        // row.
        EXPECT_EQ(GetLanguageCode(lcid), code) << "LCID " << lcid;
    }
}

// The block base is the number rounded down to a multiple of 1000, so 116038 gives 116000. The
// file name is a backslash, the language code, the base padded to at least five digits, and .DLL.
// So 999 gives ENU00000, 99999 gives FRA99000, and 2147483647 keeps all ten digits.
TEST_F(TextServiceTest, FileNameIsLanguageAndFiveDigitBlockBase) {
    struct Case {
        int32_t lcid;
        int32_t number;
        int32_t base;
        std::string fileName;
    };
    const std::vector<Case> cases = {
        {1031, 110004, 110000, "\\DEU110000.DLL"},
        {1033, 116038, 116000, "\\ENU116000.DLL"},
        {1033, 5, 0, "\\ENU00000.DLL"},
        {1033, 999, 0, "\\ENU00000.DLL"},
        {1033, 1000, 1000, "\\ENU01000.DLL"},
        {-1, 124999, 124000, "\\PIG124000.DLL"},
        {1036, 99999, 99000, "\\FRA99000.DLL"},
        {1033, 2147483647, 2147483000, "\\ENU2147483000.DLL"},
    };
    for (const auto& c : cases) {
        // The file name depends on the language, so each case restarts the service with its own
        // LCID.
        StartTexts(c.lcid);
        EXPECT_EQ(ResBlockBase(c.number), c.base) << c.number;
        EXPECT_EQ(ResLibraryFileName(c.number), c.fileName) << c.number;
    }
}

// With both libraries present, switching to 1031 makes the same number come from the DEU library.
TEST_F(TextServiceTest, TextsComeFromTheLibraryOfTheLanguage) {
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU110000.DLL");
    CopyInto(TextDll("DEU110000.DLL"), mExe / "DEU110000.DLL");
    StartTexts(1033);
    EXPECT_EQ(ResString(110004), "OK");
    EXPECT_EQ(ResString(110005), "Cancel");
    int32_t german = 1031;
    // SetResLanguage takes the LCID through a non-const variable, because it writes the resolved
    // LCID back into it, as the LCID-zero test shows.
    EXPECT_TRUE(SetResLanguage(german));
    EXPECT_EQ(ResString(110005), "Abbrechen");
    // The language change drops the English library, so the only cached entry is the German one
    // loaded for 110005.
    EXPECT_EQ(ResStringState().gResLibraries.front().FileName, "\\DEU110000.DLL");
}

// When SetResLanguage receives 0, it reads the DefaultLanguage value under Common. A missing,
// empty or non-numeric value yields 1033, while a number is taken as the LCID. The chosen LCID is
// written back into the caller's variable and decides gsResLanguage.
TEST_F(TextServiceTest, LcidZeroTakesTheRegistryDefaultOrUsEnglish) {
    struct Case {
        const char* registryValue; // nullptr: no value at all
        int32_t lcid;
        std::string code;
    };
    const std::vector<Case> cases = {
        {nullptr, 1033, "ENU"}, {"", 1033, "ENU"},    {"1031", 1031, "DEU"},
        {"2057", 2057, "ENG"},  {"abc", 1033, "ENU"},
    };
    for (const auto& c : cases) {
        // A null value leaves the registry untouched. The rows share one registry and each write
        // overwrites the last, so the nullptr row must come before any row that writes a value.
        if (c.registryValue != nullptr) {
            SetRegistryValue("Common", "DefaultLanguage", c.registryValue);
        }
        // Each row re-initialises the service before asking for LCID 0.
        modStringRes::InitResStrings();
        int32_t lcid = 0;
        EXPECT_TRUE(SetResLanguage(lcid));
        EXPECT_EQ(lcid, c.lcid) << (c.registryValue ? c.registryValue : "(none)");
        EXPECT_EQ(ResStringState().gsResLanguage, c.code);
    }
}

// The cache keeps one entry per loaded library, in load order. Further texts from a block that is
// already cached cause no new load.
TEST_F(TextServiceTest, LibrariesStayCachedUntilTheLanguageChanges) {
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU110000.DLL");
    CopyInto(TextDll("ENU121000.DLL"), mExe / "ENU121000.DLL");
    CopyInto(TextDll("DEU110000.DLL"), mExe / "DEU110000.DLL");
    StartTexts(1033);
    ResString(110004);
    ResString(110005);
    ResString(121049);
    ResString(110008);
    // The four lookups cover two blocks: 110004, 110005 and 110008 share ENU110000, and 121049
    // needs ENU121000, so there are only two loads.
    EXPECT_EQ(mCounts->loads, 2);
    // The last lookup, 110008, came from library 0, yet the value is 1. So giResLibraryLast
    // follows the last entry of the cache, not the library used most recently.
    EXPECT_EQ(ResStringState().giResLibraryLast, 1);
    EXPECT_EQ(FindResLibrary("\\ENU110000.DLL"), 0);
    EXPECT_EQ(FindResLibrary("\\ENU121000.DLL"), 1);
    // Library names are matched case-sensitively, so the lower-case name is not found.
    EXPECT_EQ(FindResLibrary("\\enu110000.dll"), -1);

    int32_t lcid = 1029; // LCIDs without their own code are English too: the libraries stay
    SetResLanguage(lcid);
    lcid = 7177;
    SetResLanguage(lcid);
    // Both 1029 and 7177 map to ENU, the code already in use, so the cache is kept and both
    // modules stay loaded.
    EXPECT_EQ(mCounts->live, 2);
    lcid = 1033;
    SetResLanguage(lcid);
    EXPECT_EQ(mCounts->live, 2);
    // Returning to 1033 also keeps the cache, and no reload happens.
    EXPECT_EQ(mCounts->loads, 2);

    lcid = 1031;
    SetResLanguage(lcid);
    // A real change of code, from ENU to DEU, unloads every cached module and empties the cache.
    EXPECT_EQ(mCounts->live, 0);
    EXPECT_EQ(ResStringState().giResLibraryLast, -1);
    EXPECT_EQ(ResString(110005), "Abbrechen");
    // The German text needs a third load because the cache was emptied.
    EXPECT_EQ(mCounts->loads, 3);
}

// Before the first InitResStrings, and after ReleaseResStrings, ResString and ResStringFormat give
// empty strings rather than NotFound, and LoadResLibrary returns null without loading anything.
TEST_F(TextServiceTest, ReleaseSwitchesLookupsOffForEveryoneUntilTheNextInit) {
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU110000.DLL");
    // Fresh process: nothing enabled yet.
    EXPECT_EQ(ResString(110004), "");
    EXPECT_EQ(ResStringFormat(110001, {"Key"}), "");
    // FreeResLibraries gives false while the service has not been started.
    EXPECT_FALSE(FreeResLibraries());

    StartTexts(1033);
    EXPECT_EQ(ResString(110004), "OK");
    ReleaseResStrings(); // one agent's teardown
    // Releasing unloads the cached modules and clears the language code.
    EXPECT_EQ(mCounts->live, 0);
    EXPECT_EQ(ResStringState().gsResLanguage, "");
    EXPECT_EQ(ResString(110004), "");
    EXPECT_EQ(ResStringFormat(110001, {"Key"}), "");
    EXPECT_EQ(LoadResLibrary(110004), nullptr);
    // Only the load made before the release is counted, so the lookups after it do not try to
    // load.
    EXPECT_EQ(mCounts->loads, 1);

    StartTexts(1033); // the next agent's Initialize
    EXPECT_EQ(ResString(110004), "OK");
}

// InitResStrings on a running service empties the cache and unloads its modules. The next lookup
// loads the library again, which brings the load count to 2.
TEST_F(TextServiceTest, InitForgetsTheCacheWithoutLeakingIt) {
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU110000.DLL");
    StartTexts(1033);
    ResString(110004);
    modStringRes::InitResStrings();
    EXPECT_EQ(ResStringState().giResLibraryLast, -1);
    EXPECT_EQ(mCounts->live, 0);
    EXPECT_EQ(ResString(110004), "OK");
    EXPECT_EQ(mCounts->loads, 2);
}

// Text 120999 is absent from PIG120000, so the lookup falls back to the block's base text and
// returns 'Text 120999 is missing'. ResStringFormat returns that same text and leaves its argument
// unused.
TEST_F(TextServiceTest, MissingTextUsesTheBlockBaseTextAsTemplate) {
    CopyInto(FixtureDll("PIG120000.DLL"), mExe / "PIG120000.DLL");
    CopyInto(FixtureDll("PIG130000.DLL"), mExe / "PIG130000.DLL");
    // The English library is copied under the name of block 0, so the lookup of 5 below finds a
    // library but no text in it.
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU00000.DLL");
    StartTexts(-1);
    EXPECT_EQ(ResString(120999), "Text 120999 is missing");
    EXPECT_EQ(ResStringFormat(120999, {"ignored"}), "Text 120999 is missing");
    // Neither the text nor its block's base text: the block's library exists all the same.
    EXPECT_EQ(ResString(130001), "Only text of the block");
    // PIG130000 holds neither 130002 nor the base text 130000, so the result is NotFound even
    // though the library loaded.
    EXPECT_EQ(ResString(130002), NotFound);
    EXPECT_EQ(ResString(130000), NotFound);

    int32_t lcid = 1033;
    SetResLanguage(lcid);
    // Number 5 belongs to block 0, ENU00000.DLL. That library loads and stays cached at index 0,
    // but it holds neither 5 nor 0.
    EXPECT_EQ(ResString(5), NotFound);
    EXPECT_EQ(FindResLibrary("\\ENU00000.DLL"), 0);
}

TEST_F(TextServiceTest, TextsAreCutToTheBufferAndAtTheFirstNul) {
    CopyInto(FixtureDll("PIG120000.DLL"), mExe / "PIG120000.DLL");
    StartTexts(-1);
    std::string digits;
    for (int i = 0; i < 110; ++i) {
        digits += "0123456789";
    }
    // A 1100-digit text comes back cut at MaxTextLength characters.
    EXPECT_EQ(ResString(120003), digits.substr(0, MaxTextLength));
    EXPECT_EQ(ResString(120004), std::string(1022, 'a') + "ä");
    // The text is cut at the embedded NUL after 'head', and everything after it is dropped.
    EXPECT_EQ(ResString(120005), "head");
    // Formatting inserts the double 2.5 into a text that contains non-ASCII letters.
    EXPECT_EQ(ResStringFormat(120006, {2.5}), "Größe 2.5 mm");
}

// A missing library gives NotFound on every lookup and adds no cache entry. So a library copied in
// later is found by the next lookup, without a restart.
TEST_F(TextServiceTest, MissingLibraryIsReportedEveryTimeAndNotRemembered) {
    StartTexts(1033);
    EXPECT_EQ(ResString(110004), NotFound);
    EXPECT_EQ(ResString(110004), NotFound);
    EXPECT_EQ(ResStringState().giResLibraryLast, -1);
    EXPECT_TRUE(ResStringState().gResLibraries.empty());
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU110000.DLL");
    EXPECT_EQ(ResString(110004), "OK");
}

TEST_F(TextServiceTest, DamagedLibraryCountsAsMissingForItsBlockOnly) {
    const std::string image = ReadFileBytes(TextDll("ENU110000.DLL"));
    // The image must exceed 1024 bytes so that its first 64 bytes and its first half are both
    // shorter than the whole module.
    ASSERT_GT(image.size(), 1024u);
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"empty file", ""},
        {"text instead of a module", "this is not a resource library"},
        {"headers only", image.substr(0, 64)},
        {"cut in half", image.substr(0, image.size() / 2)},
    };
    CopyInto(TextDll("ENU121000.DLL"), mExe / "ENU121000.DLL");
    // Each damaged image replaces ENU110000.DLL while ENU121000.DLL stays intact. Lookups in the
    // damaged block give NotFound and nothing is cached for it, but the other block still works.
    for (const auto& [what, bytes] : damages) {
        WriteFileBytes(mExe / "ENU110000.DLL", bytes);
        // Restarting clears anything cached by the previous damage.
        StartTexts(1033);
        EXPECT_EQ(ResString(110004), NotFound) << what;
        EXPECT_EQ(ResString(110999), NotFound) << what;
        EXPECT_EQ(FindResLibrary("\\ENU110000.DLL"), -1) << what;
        EXPECT_NE(ResString(121049), NotFound) << what;
    }
}

// Libraries are searched in the executable folder first, then in the Bin folder below the
// InstallDirectory value under Common.
TEST_F(TextServiceTest, SecondFolderIsTheInstallDirectoryBinFolder) {
    TempFolder install;
    CopyInto(TextDll("ENU110000.DLL"), install / "Bin" / "ENU110000.DLL");
    SetRegistryValue("Common", "InstallDirectory", PathText(install.Path()));
    StartTexts(1033);
    EXPECT_EQ(ResString(110005), "Cancel");

    // The executable's folder comes first.
    CopyInto(TextDll("DEU110000.DLL"), mExe / "ENU110000.DLL");
    // Init empties the cache that held the Bin folder's library, so the next lookup searches
    // again. It finds the executable folder's copy, which is German content under the English
    // name.
    modStringRes::InitResStrings();
    EXPECT_EQ(ResString(110005), "Abbrechen");
}

// The InstallDirectory value is read only under Common. The same value under another key leaves
// the Bin folder unsearched.
TEST_F(TextServiceTest, WithoutInstallDirectoryOnlyTheExecutableFolderIsSearched) {
    TempFolder install;
    CopyInto(TextDll("ENU110000.DLL"), install / "Bin" / "ENU110000.DLL");
    SetRegistryValue("Quorvex\\Settings", "InstallDirectory", PathText(install.Path()));
    StartTexts(1033);
    EXPECT_EQ(ResString(110005), NotFound);
}

TEST_F(TextServiceTest, NumberedRunTimeErrorsTakeTheirTextFromTheService) {
    CopyInto(TextDll("ENU110000.DLL"), mExe / "ENU110000.DLL");
    StartTexts(1033);
    try {
        // RaiseNumbered takes the error's description from text 110008 of the current language,
        // which is 'Help' in ENU110000.
        RaiseNumbered(5, "Agent.Initialize", 110008);
        // RaiseNumbered must throw, so returning normally fails the test.
        FAIL() << "RaiseNumbered returned";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(), "Help");
    }
}

} // namespace
} // namespace tolvane::test
