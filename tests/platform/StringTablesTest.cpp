/*
 * Checks the portable reader of string-table resources in PE modules against two sample modules,
 * one built for 32 and one for 64 bits. PortableStringTables::LoadModule opens a file and returns
 * a module whose ReadString looks up ids, while ReadPeStringTables parses bytes already in memory.
 * The tests feed both readers intact, truncated, corrupted and bit-flipped copies, and every bad
 * input must end in a PlatformError that names the file and the reason. SampleLayout walks the
 * headers by hand to find the offsets that the corruption cases write to, and Utf16LeToUtf8 is
 * checked on its own.
 */
#include "TempFolder.h"
#include "common/FileText.h"
#include "platform/PlatformError.h"
#include "platform/portable/PeStringTables.h"
#include "platform/portable/PortableStringTables.h"
#include "platform/portable/Utf16.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tolvane::platform {
namespace {

using portable::PortableStringTables;
using portable::ReadPeStringTables;
using ::testing::HasSubstr;

// Reads the whole file as a string and copies its bytes into a vector, the form that
// ReadPeStringTables takes.
std::vector<uint8_t> LoadBytes(const char* path) {
    const std::string text = tolvane::test::ReadFileBytes(path);
    return {text.begin(), text.end()};
}

struct LookupCase {
    uint32_t id;
    // An empty optional means ReadString must report the id as absent.
    std::optional<std::string> expected;
};

// Parameterised with the path of each sample module; one reader object serves every lookup in a
// test.
class SampleModuleTest : public ::testing::TestWithParam<const char*> {
protected:
    PortableStringTables mTables;
};

TEST_P(SampleModuleTest, ReadsTextsLikeLoadString) {
    const auto module = mTables.LoadModule(GetParam());
    ASSERT_NE(module, nullptr);
    // Ids group in blocks of sixteen, so 15 is the last id of block one and 16 the first of block
    // two. Ids above 65535 are reduced to their low 16 bits, so 110004 (0x1ADB4) and 110004 +
    // 0x10000 both find entry 44468 (0xADB4).
    const LookupCase cases[] = {
        {1, "first"},
        {15, "last of block one"},
        {16, "first of block two"},
        {100, "Grüße aus Köln: ÄÖÜ äöü ß"},
        {101, "smile \xF0\x9F\x98\x80"},
        {110004, "OK"}, // found under its low 16 bits, 44468
        {44468, "OK"},
        {110004 + 0x10000, "OK"},
        {110005, "Cancel"},
        {65535, "highest id"},
        {0, std::nullopt},      // unused entry of an existing block
        {2, std::nullopt},      // unused entry of an existing block
        {17, std::nullopt},     // an empty text reads like a missing one
        {200, std::nullopt},    // block without a resource
        {110006, std::nullopt}, // next to stored texts
    };
    for (const auto& c : cases) {
        // Tags any failure with the id, since the loop runs every case even after one fails.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(module->ReadString(c.id), c.expected);
    }
}

// The i686 module has a PE32 header, the x86-64 one a PE32+ header.
INSTANTIATE_TEST_SUITE_P(Modules, SampleModuleTest,
                         ::testing::Values(TOLVANE_SAMPLE32_DLL, TOLVANE_SAMPLE64_DLL));

// A file that does not exist gives a null module rather than an exception, unlike a file that
// exists but is no module.
TEST(StringTablesTest, MissingModuleIsNotAnError) {
    test::TempFolder folder;
    EXPECT_EQ(PortableStringTables().LoadModule(folder / "ENU110000.DLL"), nullptr);
}

// Even a two-byte file that starts with MZ reports the missing MZ header, so a file too short for
// the DOS header gets the same reason.
TEST(StringTablesTest, FilesThatAreNoModulesAreRejected) {
    test::TempFolder folder;
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"", "no MZ header"},
        {"plain text that is long enough to have a DOS header but is no module at all....", "no MZ header"},
        {"MZ", "no MZ header"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // The same file name is overwritten for each case, so each load sees only the current
        // content.
        tolvane::test::WriteFileBytes(folder / "x.dll", c.content);
        try {
            PortableStringTables().LoadModule(folder / "x.dll");
            ADD_FAILURE() << "accepted";
        } catch (const PlatformError& error) {
            EXPECT_THAT(error.what(), HasSubstr("x.dll"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    // A folder path is an existing entry that is no module, so it throws instead of giving null.
    EXPECT_THROW(PortableStringTables().LoadModule(folder.Path()), PlatformError);
}

// Every prefix, from zero bytes up to one byte short of the whole file, must be rejected, so the
// reader has to notice a missing byte anywhere, the last one included.
TEST(StringTablesTest, EveryTruncatedCopyIsRejected) {
    const auto bytes = LoadBytes(TOLVANE_SAMPLE32_DLL);
    ASSERT_GT(bytes.size(), 1024u);
    for (size_t length = 0; length < bytes.size(); ++length) {
        // An exact-size copy, so that a read past the end is caught by the address sanitizer.
        const std::vector<uint8_t> truncated(bytes.begin(),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(ReadPeStringTables(truncated, "cut"), PlatformError) << "length " << length;
    }
}

// Spot checks of the same rule through LoadModule, which reads from disk: a cut right after the
// DOS header, one a little further in, half the file, and all but the last byte.
TEST(StringTablesTest, TruncatedFileOnDiskIsRejected) {
    test::TempFolder folder;
    const auto bytes = LoadBytes(TOLVANE_SAMPLE32_DLL);
    const std::string text(bytes.begin(), bytes.end());
    for (const size_t length : {size_t{64}, size_t{300}, bytes.size() / 2, bytes.size() - 1}) {
        tolvane::test::WriteFileBytes(folder / "cut.dll", std::string_view(text).substr(0, length));
        EXPECT_THROW(PortableStringTables().LoadModule(folder / "cut.dll"), PlatformError) << length;
    }
}

// Offsets of the structures inside the sample module, found the straightforward way.
class SampleLayout {
public:
    // Follows the PE32 headers. The 32-bit value at 0x3C locates the PE signature, the section
    // count sits 6 bytes past it and the optional header size 20 bytes past it, and the optional
    // header starts after the 4-byte signature and the 20-byte file header. Data directories begin
    // 96 bytes into a PE32 optional header at 8 bytes each, so +16 is the third one, the resource
    // directory; this layout holds only for the 32-bit sample.
    explicit SampleLayout(const std::vector<uint8_t>& bytes) : mBytes(bytes) {
        peHeader = U32(0x3C);
        const uint32_t sectionCountOffset = peHeader + 6;
        sectionCount = U16(sectionCountOffset);
        optionalHeader = peHeader + 24;
        const uint32_t optionalSize = U16(peHeader + 20);
        resourceDirectoryEntry = optionalHeader + 96 + 16;
        sectionTable = optionalHeader + optionalSize;
        firstSectionData = U32(sectionTable + 20);
        const uint32_t resourceRva = U32(resourceDirectoryEntry);
        // Finds the 40-byte section header whose virtual range (address at +12, size at +8) holds
        // the resource RVA, and turns that RVA into a file offset through the raw data offset at
        // +20. With no match, resourceRoot stays 0.
        for (uint32_t i = 0; i < sectionCount; ++i) {
            const uint32_t header = sectionTable + 40 * i;
            if (resourceRva >= U32(header + 12) && resourceRva < U32(header + 12) + U32(header + 8)) {
                resourceSection = header;
                resourceRoot = U32(header + 20) + (resourceRva - U32(header + 12));
            }
        }
        // The entry with id 6 is the one the code treats as the string tables, as its error text
        // says. The high bit of an entry's second word marks a subdirectory, so it is masked off
        // to get the offset from the resource root.
        typeEntry = EntryWithId(resourceRoot, 6);
        blockDirectory = resourceRoot + (U32(typeEntry + 4) & 0x7FFFFFFF);
        // Entries follow a 16-byte directory header, so +16 is the first block's entry, and
        // languageEntry is the first language under that block.
        const uint32_t firstBlock = blockDirectory + 16;
        const uint32_t languageDirectory = resourceRoot + (U32(firstBlock + 4) & 0x7FFFFFFF);
        languageEntry = languageDirectory + 16;
        // A language entry points at a data entry whose first word is an RVA, which is mapped
        // through the resource section the same way as the root.
        dataEntry = resourceRoot + U32(languageEntry + 4);
        blockData = U32(resourceSection + 20) + (U32(dataEntry) - U32(resourceSection + 12));
    }

    // File offsets into the sample, filled in by the constructor; the corruption cases write at or
    // near them.
    uint32_t peHeader = 0, sectionCount = 0, optionalHeader = 0, resourceDirectoryEntry = 0, sectionTable = 0;
    uint32_t resourceSection = 0, resourceRoot = 0, typeEntry = 0, blockDirectory = 0, languageEntry = 0;
    uint32_t dataEntry = 0, blockData = 0, firstSectionData = 0;

private:
    // Searches named and id entries together, whose counts are 16-bit words at +12 and +14, and
    // returns the offset of the first entry whose first word equals id.
    uint32_t EntryWithId(uint32_t directory, uint32_t id) const {
        const uint32_t count = U16(directory + 12) + U16(directory + 14);
        for (uint32_t i = 0; i < count; ++i) {
            if (U32(directory + 16 + 8 * i) == id) {
                return directory + 16 + 8 * i;
            }
        }
        throw std::runtime_error("sample module without string tables");
    }
    // Little-endian reads through at(), so an offset past the end throws std::out_of_range instead
    // of reading outside the vector.
    uint32_t U16(uint32_t at) const { return mBytes.at(at) | (mBytes.at(at + 1) << 8); }
    uint32_t U32(uint32_t at) const { return U16(at) | (U16(at + 2) << 16); }

    const std::vector<uint8_t>& mBytes;
};

// Little-endian writers; at() throws on an offset past the end.
void Put32(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

void Put16(std::vector<uint8_t>& bytes, uint32_t at, uint16_t value) {
    bytes.at(at) = static_cast<uint8_t>(value);
    bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

TEST(StringTablesTest, CorruptHeadersAndOffsetsAreRejectedWithAReason) {
    const auto original = LoadBytes(TOLVANE_SAMPLE32_DLL);
    const SampleLayout at(original);
    // Each case damages one field of a fresh copy and gives the reason the error must name. The
    // 0xFFFFFFF0 offsets check that adding an offset cannot wrap around. A section count of 200
    // trips the section limit, while 90 passes it and runs past the file. 0x80000000 is a
    // subdirectory at offset 0, the root itself, so it forms a loop, and 0x10 without the high bit
    // turns the type entry into data. A resource size of 8 is shorter than the root's 16-byte
    // header, a block size of 1 cannot hold one 16-bit length, and 0xFFFF as the first length runs
    // past the block.
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        const char* message;
    } cases[] = {
        {"dos magic", [](auto& b) { b[0] = 'X'; }, "no MZ header"},
        {"pe offset", [](auto& b) { Put32(b, 0x3C, 0xFFFFFFF0); }, "PE header lies outside the file"},
        {"pe signature", [&](auto& b) { b[at.peHeader + 1] = 'X'; }, "no PE signature"},
        {"optional magic", [&](auto& b) { Put16(b, at.optionalHeader, 0x999); },
         "unknown optional header magic"},
        {"optional size", [&](auto& b) { Put16(b, at.peHeader + 20, 0xFFFF); },
         "optional header lies outside"},
        {"section count", [&](auto& b) { Put16(b, at.peHeader + 6, 200); }, "too many sections"},
        {"section table", [&](auto& b) { Put16(b, at.peHeader + 6, 90); }, "section table lies outside"},
        {"section raw offset", [&](auto& b) { Put32(b, at.resourceSection + 20, 0xFFFFFF00); },
         "section data lies outside"},
        {"section raw size", [&](auto& b) { Put32(b, at.resourceSection + 16, 0x7FFFFFFF); },
         "section data lies outside"},
        {"resource rva", [&](auto& b) { Put32(b, at.resourceDirectoryEntry, 0x7FFFFFF0); },
         "outside every section"},
        {"resource size", [&](auto& b) { Put32(b, at.resourceDirectoryEntry + 4, 8); },
         "outside the resource directory"},
        {"entry count", [&](auto& b) { Put16(b, at.resourceRoot + 14, 0xFFFF); },
         "outside the resource directory"},
        {"loop to root", [&](auto& b) { Put32(b, at.typeEntry + 4, 0x80000000); }, "resource directory loop"},
        {"type not a directory", [&](auto& b) { Put32(b, at.typeEntry + 4, 0x10); }, "should be a directory"},
        {"subdirectory far away", [&](auto& b) { Put32(b, at.typeEntry + 4, 0xFFFFFFF0); },
         "outside the resource directory"},
        {"language is a directory", [&](auto& b) { Put32(b, at.languageEntry + 4, 0x80000000 | 0x18); },
         "string table entry should be data"},
        {"data rva", [&](auto& b) { Put32(b, at.dataEntry, 0xFFFFFFF0); }, "outside every section"},
        {"data size", [&](auto& b) { Put32(b, at.dataEntry + 4, 0x100000); },
         "runs past the end of its section"},
        {"block too short", [&](auto& b) { Put32(b, at.dataEntry + 4, 1); }, "is truncated"},
        {"string length", [&](auto& b) { Put16(b, at.blockData, 0xFFFF); }, "runs past its data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case, so no damage carries over into the next case.
        auto bytes = original;
        c.corrupt(bytes);
        try {
            ReadPeStringTables(bytes, "SAMPLE32.DLL");
            ADD_FAILURE() << "accepted";
        } catch (const PlatformError& error) {
            // The reader prefixes every reason with the name it was given, followed by a colon.
            EXPECT_THAT(error.what(), HasSubstr("SAMPLE32.DLL: "));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

// Every byte is flipped three ways: the lowest bit, the highest bit and all bits. Flips in bytes
// the reader never reads must leave the result unchanged. Elsewhere a flip may be accepted or
// rejected, but any exception other than PlatformError escapes the catch and fails the test.
TEST(StringTablesTest, FlippedBytesNeverEscapeAsAnythingButPlatformError) {
    const auto original = LoadBytes(TOLVANE_SAMPLE32_DLL);
    const SampleLayout at(original);
    const auto expected = ReadPeStringTables(original, "sample");
    ASSERT_EQ(expected.size(), 8u);
    // The DOS stub and the sections before the resources are never read.
    const auto unused = [&](size_t position) {
        // From the end of the 64-byte DOS header up to the PE signature, and from the first
        // section's raw data up to the resource directory.
        return (position >= 0x40 && position < at.peHeader) ||
               (position >= at.firstSectionData && position < at.resourceRoot);
    };
    size_t rejected = 0;
    for (size_t position = 0; position < original.size(); ++position) {
        for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            auto bytes = original;
            bytes[position] ^= mask;
            if (unused(position)) {
                EXPECT_EQ(ReadPeStringTables(bytes, "flipped"), expected) << position;
                continue;
            }
            try {
                ReadPeStringTables(bytes, "flipped");
            } catch (const PlatformError&) {
                ++rejected;
            }
        }
    }
    // Fails if no flip was rejected, which would mean the flips never reached the reader's checks.
    EXPECT_GT(rejected, 0u);
}

// Units are written low byte first, as little-endian UTF-16. A surrogate without its partner
// becomes U+FFFD (EF BF BD), and the unit after an unpaired high surrogate is still decoded on its
// own.
TEST(Utf16Test, ConvertsToUtf8) {
    const struct {
        std::vector<uint16_t> units;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{'A', 'b'}, "Ab"},
        {{0x00FC, 0x00DF}, "\xC3\xBC\xC3\x9F"}, // ü ß
        {{0x20AC}, "\xE2\x82\xAC"},             // €
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"}, // a surrogate pair
        {{0xD83D, 'x'}, "\xEF\xBF\xBDx"},       // unpaired high surrogate
        {{0xDE00}, "\xEF\xBF\xBD"},             // lone low surrogate
        {{0xD83D}, "\xEF\xBF\xBD"},             // high surrogate at the end
        {{0x0000, 'a'}, std::string("\0a", 2)}, // NUL is kept
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        for (const uint16_t unit : c.units) {
            bytes.push_back(static_cast<uint8_t>(unit));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
        EXPECT_EQ(portable::Utf16LeToUtf8(bytes), c.expected);
    }
}

} // namespace
} // namespace tolvane::platform
