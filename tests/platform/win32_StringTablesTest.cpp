/*
 * Tests how Win32StringTables loads a module file and reads its texts by number, using sample
 * modules built for 32-bit and 64-bit and the text libraries in the resource folder. Every number
 * is also checked against the portable reader. LoadModule returns null for a file or folder that
 * does not exist, and throws PlatformError naming the file for content that is not a module. Each
 * loaded module keeps reading after another load of the same file is released.
 */
#include "TempFolder.h"
#include "common/FileText.h"
#include "platform/PlatformError.h"
#include "platform/portable/PortableStringTables.h"
#include "platform/win32/Win32StringTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace tolvane::platform {
namespace {

using ::testing::HasSubstr;
using win32::Win32StringTables;

// A nullopt expectation means the module has no text under that number.
struct LookupCase {
    uint32_t id;
    std::optional<std::string> expected;
};

// Loads the module once and checks every case against it; the ASSERT ends only this helper when
// loading fails.
void ExpectTexts(const std::filesystem::path& module, std::initializer_list<LookupCase> cases) {
    const auto loaded = Win32StringTables().LoadModule(module);
    ASSERT_NE(loaded, nullptr) << module;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(loaded->ReadString(c.id), c.expected);
    }
}

// The i686 module has a PE32 header, the x86-64 one a PE32+ header; both load as data.
class Win32SampleModuleTest : public ::testing::TestWithParam<const char*> {};

// Only the low 16 bits of a number count, so 110004, 110004 & 0xFFFF = 44468 and 110004 + 0x10000
// all read "OK". Win32 string tables group texts in blocks of 16 numbers, so 15 and 16 lie in
// different blocks, and 65535 is the highest number.
TEST_P(Win32SampleModuleTest, ReadsTextsByTheirLow16Bits) {
    ExpectTexts(GetParam(), {
                                {1, "first"},
                                {15, "last of block one"},
                                {16, "first of block two"},
                                {100, "Grüße aus Köln: ÄÖÜ äöü ß"},
                                {101, "smile \xF0\x9F\x98\x80"},
                                {110004, "OK"},
                                {44468, "OK"},
                                {110004 + 0x10000, "OK"},
                                {110005, "Cancel"},
                                {65535, "highest id"},
                                {0, std::nullopt},
                                {2, std::nullopt},
                                {17, std::nullopt},
                                {200, std::nullopt},
                                {110006, std::nullopt},
                            });
}

// The two sample module paths come from macros.
INSTANTIATE_TEST_SUITE_P(Modules, Win32SampleModuleTest,
                         ::testing::Values(TOLVANE_SAMPLE32_DLL, TOLVANE_SAMPLE64_DLL));

const std::filesystem::path Resources = TOLVANE_RESOURCE_DIR;

// Reading 110004 & 0xFFFF gives the same "OK" as 110004, because both share the same low 16 bits.
TEST(Win32StringTablesTest, ReadsTheBuiltTextLibraries) {
    ExpectTexts(Resources / "ENU110000.DLL", {
                                                 {110000, "Missing text %0%"},
                                                 {110004, "OK"},
                                                 {110005, "Cancel"},
                                                 {110004 & 0xFFFF, "OK"},
                                                 {110999, std::nullopt},
                                             });
    ExpectTexts(Resources / "DEU110000.DLL", {
                                                 {110000, "Fehlender Text %0%"},
                                                 {110004, "OK"},
                                             });
    ExpectTexts(Resources / "ENU124000.DLL", {
                                                 {124000, "Missing text %0%"},
                                                 {124013, "Show Form"},
                                             });
}

// Every number of every module reads the same through LoadString as through the portable reader.
TEST(Win32StringTablesTest, AgreesWithThePortableReaderOnEveryNumber) {
    // The list starts with the two samples and adds each file in the resource folder whose
    // extension is exactly ".DLL".
    std::vector<std::filesystem::path> modules = {TOLVANE_SAMPLE32_DLL, TOLVANE_SAMPLE64_DLL};
    for (const auto& entry : std::filesystem::directory_iterator(Resources)) {
        if (entry.path().extension() == ".DLL") {
            modules.push_back(entry.path());
        }
    }
    // Two samples plus at least two libraries, so the check cannot pass on an empty resource
    // folder.
    ASSERT_GE(modules.size(), 4u);
    for (const auto& path : modules) {
        SCOPED_TRACE(path.string());
        const auto windows = Win32StringTables().LoadModule(path);
        const auto portable = portable::PortableStringTables().LoadModule(path);
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(portable, nullptr);
        int texts = 0;
        // Checks all 65536 numbers that 16 bits allow; the ASSERT stops this module at its first
        // mismatch.
        for (uint32_t id = 0; id <= 0xFFFF; ++id) {
            const auto text = windows->ReadString(id);
            texts += text.has_value();
            ASSERT_EQ(text, portable->ReadString(id)) << "number " << id;
        }
        // At least one text must be found, so two readers that both read nothing cannot agree
        // vacuously.
        EXPECT_GT(texts, 0);
    }
}

TEST(Win32StringTablesTest, MissingModuleIsNotAnError) {
    test::TempFolder folder;
    EXPECT_EQ(Win32StringTables().LoadModule(folder / "ENU110000.DLL"), nullptr);
    // A missing folder on the path is also treated as absent, not as an error.
    EXPECT_EQ(Win32StringTables().LoadModule(folder / "missing" / "ENU110000.DLL"), nullptr);
}

TEST(Win32StringTablesTest, FilesThatAreNoModulesAreRejected) {
    test::TempFolder folder;
    const std::string sample = tolvane::test::ReadFileBytes(TOLVANE_SAMPLE32_DLL);
    // Empty content, text without a module header, just "MZ", and the first quarter of a real
    // module; the same file is overwritten on each pass.
    for (const std::string& content :
         {std::string(), std::string("plain text that is long enough to have a DOS header but is no module"),
          std::string("MZ"), sample.substr(0, sample.size() / 4)}) {
        SCOPED_TRACE(content.size());
        tolvane::test::WriteFileBytes(folder / "x.dll", content);
        try {
            Win32StringTables().LoadModule(folder / "x.dll");
            ADD_FAILURE() << "accepted";
        } catch (const PlatformError& error) {
            EXPECT_THAT(error.what(), HasSubstr("x.dll"));
        }
    }
    // A path that exists but is a folder throws rather than returning null.
    EXPECT_THROW(Win32StringTables().LoadModule(folder.Path()), PlatformError);
}

TEST(Win32StringTablesTest, EachLoadedModuleLivesOnItsOwn) {
    auto first = Win32StringTables().LoadModule(TOLVANE_SAMPLE32_DLL);
    auto second = Win32StringTables().LoadModule(TOLVANE_SAMPLE32_DLL);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Releasing one load must leave the other readable, so the two loads do not share their module
    // state.
    first.reset();
    EXPECT_EQ(second->ReadString(1), "first");
}

} // namespace
} // namespace tolvane::platform
