/*
 * Tests the portable registry that keeps its keys in a REGEDIT4-style text file. Each change is
 * written to the file at once, so reloading from the same path shows it. A failed write throws
 * PlatformError while the keys in memory and the file on disk stay as they were. Loading accepts
 * comments, deleted values and keys, values of other types and continued lines, and rejects
 * malformed text with an error naming the file and line. Further tests cover first-written value
 * order, refused line breaks and choosing the file through an environment variable.
 */
#include "TempFolder.h"
#include "common/FileSizeLimit.h"
#include "common/FileText.h"
#include "platform/PlatformError.h"
#include "platform/portable/PortableRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tolvane::platform {
namespace {

using portable::PortableRegistry;
using test::FolderEntries;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tolvane::test::ReadFileBytes;
using tolvane::test::WriteFileBytes;

// Key paths are relative to HKEY_LOCAL_MACHINE, as the section names in the saved file show.
constexpr const char* CommonKey = "SOFTWARE\\Kestrand\\Common";

class RegistryFileTest : public ::testing::Test {
protected:
    TempFolder mFolder;
    std::filesystem::path mFile = mFolder / "store.reg";
};

TEST_F(RegistryFileTest, ValuesSurviveASaveAndReload) {
    {
        // The first registry is gone before the reload, so the values can only come from the file.
        PortableRegistry registry(mFile);
        auto key = registry.CreateKey(CommonKey);
        key->SetString("", "the default");
        key->SetString("Path", "C:\\Program Files\\Kestrand \"quoted\"");
        key->SetString("Greeting", "Grüße");
        key->SetString("Empty", "");
    }
    PortableRegistry reloaded(mFile);
    auto key = reloaded.OpenKey(CommonKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetString(""), "the default");
    EXPECT_EQ(key->GetString("Path"), "C:\\Program Files\\Kestrand \"quoted\"");
    EXPECT_EQ(key->GetString("Greeting"), "Grüße");
    EXPECT_EQ(key->GetString("Empty"), "");
    EXPECT_EQ(key->GetString("Missing"), std::nullopt);
}

TEST_F(RegistryFileTest, SavedFileIsRegedit4WithEscapes) {
    PortableRegistry registry(mFile);
    auto key = registry.CreateKey(CommonKey);
    key->SetString("", "x");
    key->SetString("Path", "C:\\Bin \"q\"");
    // Every ancestor key gets its own section, lines end in CRLF and a blank line follows each
    // section. The unnamed value is written as @. Backslash and quote are escaped, so C:\Bin "q"
    // becomes "C:\\Bin \"q\"" in the file.
    EXPECT_EQ(ReadFileBytes(mFile), "REGEDIT4\r\n\r\n"
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\r\n"
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand]\r\n\r\n"
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Common]\r\n"
                                    "@=\"x\"\r\n"
                                    "\"Path\"=\"C:\\\\Bin \\\"q\\\"\"\r\n\r\n");
}

TEST_F(RegistryFileTest, LoadsDeletionsCommentsAndOtherValueTypes) {
    // The text uses LF endings and holds a comment, a value deleted with =-, the unnamed value,
    // DWORD data, hex data continued over two lines, and a key section followed by a deletion of
    // its parent key.
    WriteFileBytes(mFile, "REGEDIT4\n"
                          "\n"
                          "; a comment\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Common]\n"
                          "\"DefaultLanguage\"=\"1031\"\n"
                          "\"Gone\"=\"soon\"\n"
                          "\"Gone\"=-\n"
                          "@=\"default\"\n"
                          "\"Count\"=dword:00000010\n"
                          "\"Blob\"=hex:01,02,\\\n"
                          "  03,04\n"
                          "\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Old\\Deep]\n"
                          "\"a\"=\"b\"\n"
                          "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Old]\n");
    PortableRegistry registry(mFile);
    auto key = registry.OpenKey(CommonKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetString("DefaultLanguage"), "1031");
    EXPECT_EQ(key->GetString(""), "default");
    EXPECT_EQ(key->GetString("Gone"), std::nullopt);
    // Values of other types are not strings, but a save writes them back unchanged.
    EXPECT_EQ(key->GetString("Count"), std::nullopt);
    // Only string values are listed, in the order first written; Gone is absent after its
    // deletion.
    EXPECT_THAT(key->Values(),
                ElementsAre(RegistryValue{"DefaultLanguage", "1031"}, RegistryValue{"", "default"}));
    // Deleting Old also drops the Deep key that was read before it.
    EXPECT_FALSE(registry.KeyExists("SOFTWARE\\Kestrand\\Old"));
    EXPECT_FALSE(registry.KeyExists("SOFTWARE\\Kestrand\\Old\\Deep"));

    // Any change saves the whole file: Count and Blob come back unchanged, Blob is joined on one
    // line, and nothing of Old remains.
    key->SetString("New", "1");
    const std::string saved = ReadFileBytes(mFile);
    EXPECT_THAT(saved, HasSubstr("\"Count\"=dword:00000010\r\n"));
    EXPECT_THAT(saved, HasSubstr("\"Blob\"=hex:01,02,03,04\r\n"));
    EXPECT_THAT(saved, ::testing::Not(HasSubstr("Old")));
}

// A value continued over lines is saved on one line; blanks before its last backslash do not stay at
// the end of that line, where reading it back would trim them.
TEST_F(RegistryFileTest, AValueContinuedOverLinesSavesAsItReadsBack) {
    // Value b ends with a tab and a backslash, and is continued by an empty line.
    WriteFileBytes(mFile, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"b\"=hex:01,02\t\\\n\n\"c\"=\"x\"\n");
    std::string saved;
    {
        PortableRegistry registry(mFile);
        registry.CreateKey("S\\New");
        saved = ReadFileBytes(mFile);
    }
    EXPECT_THAT(saved, HasSubstr("\"b\"=hex:01,02\r\n"));
    PortableRegistry reloaded(mFile);
    // Creating and then deleting a key saves the reloaded data twice, and the result must match
    // the first save byte for byte.
    reloaded.CreateKey("S\\Newer");
    reloaded.DeleteKey("S\\Newer");
    EXPECT_EQ(ReadFileBytes(mFile), saved);
}

TEST_F(RegistryFileTest, MissingFileIsAnEmptyStoreAndIsCreatedOnFirstWrite) {
    PortableRegistry registry(mFile);
    // Looking up a key creates neither the file nor any key.
    EXPECT_FALSE(registry.KeyExists("SOFTWARE"));
    EXPECT_FALSE(std::filesystem::exists(mFile));
    registry.CreateKey("SOFTWARE\\Kestrand");
    EXPECT_TRUE(std::filesystem::exists(mFile));
}

struct MalformedCase {
    const char* text;
    // This is the line the error message must name, with blank lines counted from 1.
    int line;
    const char* message;
};

class MalformedRegFileTest : public RegistryFileTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRegFileTest, IsRejectedNamingFileAndLine) {
    WriteFileBytes(mFile, GetParam().text);
    try {
        PortableRegistry registry(mFile);
        FAIL() << "accepted malformed input";
    } catch (const PlatformError& error) {
        const std::string message = error.what();
        // The message names the file and line as path:line: before its text.
        EXPECT_THAT(message, HasSubstr(mFile.string() + ":" + std::to_string(GetParam().line) + ": "));
        EXPECT_THAT(message, HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRegFileTest,
    ::testing::Values(
        MalformedCase{"Windows Registry Editor Version 5.00\n", 1, "REGEDIT4"},
        MalformedCase{"\n\nREGEDIT5\n", 3, "REGEDIT4"},
        MalformedCase{"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n", 3, "closing ']'"},
        MalformedCase{"REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", 3, "outside HKEY_LOCAL_MACHINE"},
        MalformedCase{"REGEDIT4\n\n[HKEY_LOCAL_MACHINE]\n", 3, "outside HKEY_LOCAL_MACHINE"},
        MalformedCase{"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\X]\n", 3, "empty key name"},
        MalformedCase{"REGEDIT4\n\n\"a\"=\"b\"\n", 3, "outside a key section"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\"=\"b\\n\"\n", 3, "unknown escape"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\"=\"b\n", 3, "without closing quote"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\"=\"b\" trailing\n", 3, "after the value"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\" \"b\"\n", 3, "expected '='"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\nname=\"b\"\n", 3, "quoted value name"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\"=12\n", 3, "unrecognised value data"},
        MalformedCase{"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\S]\r\n\"a\"=\"1\"\r\n\r\n\"b\"=x\r\n", 5,
                      "unrecognised value data"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\"=hex:01,\\", 3, "continues nothing"},
        MalformedCase{"REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n\"a\"=hex:01,\\\\\n", 3, "continues nothing"}));

TEST_F(RegistryFileTest, UnreadableFileIsReported) {
    std::filesystem::create_directory(mFile);
    // A folder at the file's path makes loading fail at construction.
    EXPECT_THROW(PortableRegistry registry(mFile), PlatformError);
}

TEST_F(RegistryFileTest, FailedSaveReportsAndLeavesMemoryAsBefore) {
    // The store lives in a subfolder that is removed after the first writes, so every later save
    // fails.
    const auto file = mFolder / "sub" / "store.reg";
    std::filesystem::create_directory(mFolder / "sub");
    PortableRegistry registry(file);
    auto key = registry.CreateKey(CommonKey);
    key->SetString("Kept", "old");
    std::filesystem::remove_all(mFolder / "sub");

    // Each refused change throws and leaves the keys in memory as they were: an update, an
    // addition, a value deletion, a nested key creation and a key deletion.
    EXPECT_THROW(key->SetString("Kept", "new"), PlatformError);
    EXPECT_EQ(key->GetString("Kept"), "old");
    EXPECT_THROW(key->SetString("Added", "x"), PlatformError);
    EXPECT_EQ(key->GetString("Added"), std::nullopt);
    EXPECT_THROW(key->DeleteValue("Kept"), PlatformError);
    EXPECT_EQ(key->GetString("Kept"), "old");
    EXPECT_THROW(registry.CreateKey("SOFTWARE\\Kestrand\\New\\Deeper"), PlatformError);
    // Neither Deeper nor its parent New remains after the failed create.
    EXPECT_FALSE(registry.KeyExists("SOFTWARE\\Kestrand\\New"));
    EXPECT_THROW(registry.DeleteKey(CommonKey), PlatformError);
    EXPECT_TRUE(registry.KeyExists(CommonKey));
    EXPECT_EQ(key->GetString("Kept"), "old");
}

TEST_F(RegistryFileTest, TargetThatIsAFolderCannotBeWritten) {
    PortableRegistry registry(mFile);
    // The folder is made after construction, so loading succeeds and only the first save meets it.
    std::filesystem::create_directory(mFile);
    EXPECT_THROW(registry.CreateKey("SOFTWARE"), PlatformError);
    EXPECT_TRUE(std::filesystem::is_directory(mFile));
    // The folder stays and no temporary file is left beside it.
    EXPECT_THAT(FolderEntries(mFolder.Path()), ElementsAre("store.reg"));
}

#ifndef _WIN32
TEST_F(RegistryFileTest, ASaveTheDiskRefusesHalfWayKeepsTheOldFile) {
    PortableRegistry registry(mFile);
    auto key = registry.CreateKey(CommonKey);
    key->SetString("Kept", "old");
    const std::string before = ReadFileBytes(mFile);
    {
        // The limit sits four bytes above the old file's size, while the new value alone has 64
        // characters, so the save cannot finish.
        const tolvane::test::FileSizeLimit limit(before.size() + 4);
        EXPECT_THROW(key->SetString("Added", std::string(64, 'v')), PlatformError);
    }
    EXPECT_EQ(ReadFileBytes(mFile), before);
    EXPECT_THAT(FolderEntries(mFolder.Path()), ElementsAre("store.reg"));
    // The refused value is not kept in memory either.
    EXPECT_EQ(key->GetString("Added"), std::nullopt);
}
#endif

TEST(RegistryTest, ValuesKeepTheOrderTheyWereFirstWritten) {
    PortableRegistry registry;
    auto key = registry.CreateKey("SOFTWARE\\Kestrand\\Common\\ISData");
    for (const char* name : {"MRU02", "MRU00", "MRU01"}) {
        key->SetString(name, name);
    }
    // Rewriting MRU00 keeps it in second place instead of moving it to the end.
    key->SetString("MRU00", "changed");
    const auto expected = ElementsAre(RegistryValue{"MRU02", "MRU02"}, RegistryValue{"MRU00", "changed"},
                                      RegistryValue{"MRU01", "MRU01"});
    EXPECT_THAT(key->Values(), expected);
    // Adding a subkey and reopening the key leaves the value order as it was.
    registry.CreateKey("SOFTWARE\\Kestrand\\Common\\ISData\\Sub");
    EXPECT_THAT(registry.OpenKey("SOFTWARE\\Kestrand\\Common\\ISData")->Values(), expected);
}

TEST(RegistryTest, LineBreaksAreRefusedBecauseTheFileCannotCarryThem) {
    PortableRegistry registry;
    auto key = registry.CreateKey("SOFTWARE\\Kestrand");
    // A line feed in data, a carriage return in a name and a line feed in a key path are each
    // refused, and nothing is stored.
    EXPECT_THROW(key->SetString("a", "one\ntwo"), PlatformError);
    EXPECT_THROW(key->SetString("a\r", "one"), PlatformError);
    EXPECT_THROW(registry.CreateKey("SOFTWARE\\Kes\ntrand"), PlatformError);
    EXPECT_TRUE(key->Values().empty());
}

// Sets a variable for this process, overwriting any earlier value: _putenv_s on Windows, setenv
// elsewhere.
void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

TEST_F(RegistryFileTest, EnvironmentVariableNamesTheFile) {
    WriteFileBytes(mFile,
                   "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Common]\r\n\"DefaultLanguage\"="
                   "\"1036\"\r\n");
    SetEnvironment("TOLVANE_REGISTRY", mFile.string());
    const auto registry = PortableRegistry::FromEnvironment();
    // The variable is cleared right away, so the registry already made keeps the file's data and
    // the next FromEnvironment call sees an empty name.
    SetEnvironment("TOLVANE_REGISTRY", "");
    EXPECT_EQ(registry->OpenKey(CommonKey)->GetString("DefaultLanguage"), "1036");

    const auto memoryOnly = PortableRegistry::FromEnvironment();
    // With an empty name the store starts without the file's keys, and its writes never reach that
    // file.
    EXPECT_FALSE(memoryOnly->KeyExists(CommonKey));
    memoryOnly->CreateKey("SOFTWARE\\Other");
    EXPECT_EQ(ReadFileBytes(mFile).find("Other"), std::string::npos);
}

} // namespace
} // namespace tolvane::platform
