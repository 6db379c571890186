/*
 * Extracts the string-table texts from a PE image's resource tree. ReadPeStringTables parses the
 * headers with PeImage, then ResourceWalker descends three levels: the root's entries by type, the
 * string type's entries by block number, and each block's entries by language, reading only the
 * first language's data. Offsets inside the tree are relative to the resource directory; each is
 * checked against the directory's size before RvaToOffset maps it into the file. Each directory
 * may be visited only once, so a cyclic tree fails instead of looping. Any damage throws
 * PlatformError through PeImage::Fail.
 */
#include "platform/portable/PeStringTables.h"

#include "platform/portable/PeImage.h"
#include "platform/portable/Utf16.h"

#include <set>

namespace tolvane::platform::portable {

namespace {

constexpr uint32_t kStringType = 6;
constexpr uint32_t kNameIsString = 0x80000000;
constexpr uint32_t kIsDirectory = 0x80000000;
constexpr uint32_t kMaxBlock = 4096; // 65536 ids in blocks of 16

struct DirectoryEntry {
    uint32_t name;
    uint32_t target;
};

// Walks the resource tree; directory offsets are relative to the start of the resource section.
class ResourceWalker {
public:
    explicit ResourceWalker(const PeImage& image) : mImage(image), mRoot(image.ResourceDirectory()) {}

    std::map<uint16_t, std::string> Strings() {
        std::map<uint16_t, std::string> strings;
        // With no resource directory the result is an empty map, and nothing is read.
        if (mRoot.size == 0) {
            return strings;
        }
        for (const DirectoryEntry& type : Directory(0)) {
            if (type.name != kStringType) {
                continue;
            }
            for (const DirectoryEntry& block : Directory(SubDirectory(type))) {
                // A set high bit means the entry is named by a string rather than by a number. The
                // block with number 4096 holds ids 65520 to 65535, the last that fit in 16 bits.
                if ((block.name & kNameIsString) != 0 || block.name == 0 || block.name > kMaxBlock) {
                    continue; // LoadString reaches blocks by number only
                }
                const auto languages = Directory(SubDirectory(block));
                if (!languages.empty()) {
                    ReadBlock(block.name, languages.front(), strings);
                }
            }
            // Only the first string-type entry is read; any later one is ignored.
            break;
        }
        return strings;
    }

private:
    size_t Offset(uint64_t relative, uint64_t length) const {
        // The offset and length are checked against the directory's size without adding them, so
        // nothing can overflow.
        if (relative > mRoot.size || length > mRoot.size - relative) {
            mImage.Fail("resource entry outside the resource directory");
        }
        return mImage.RvaToOffset(uint64_t{mRoot.rva} + relative, length);
    }

    uint32_t SubDirectory(const DirectoryEntry& entry) const {
        if ((entry.target & kIsDirectory) == 0) {
            mImage.Fail("resource entry should be a directory");
        }
        // Clearing the flag bit leaves the subdirectory's offset relative to the resource
        // directory.
        return entry.target & ~kIsDirectory;
    }

    std::vector<DirectoryEntry> Directory(uint32_t relative) {
        // mVisited lives as long as the walker, so Strings can run only once per walker;
        // ReadPeStringTables makes a fresh walker each time.
        if (!mVisited.insert(relative).second) {
            mImage.Fail("resource directory loop");
        }
        const size_t header = Offset(relative, 16);
        // The 16-byte header holds two 16-bit entry counts at 12 and 14. Their sum reaches at most
        // 131070 entries of 8 bytes each, and Offset checks the whole run at once.
        const uint32_t count = uint32_t{mImage.U16(header + 12)} + mImage.U16(header + 14);
        const size_t first = Offset(uint64_t{relative} + 16, 8 * uint64_t{count});
        std::vector<DirectoryEntry> entries;
        entries.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            entries.push_back({mImage.U32(first + 8 * i), mImage.U32(first + 8 * i + 4)});
        }
        return entries;
    }

    void ReadBlock(uint32_t block, const DirectoryEntry& language,
                   std::map<uint16_t, std::string>& strings) const {
        if ((language.target & kIsDirectory) != 0) {
            mImage.Fail("string table entry should be data");
        }
        // The language entry points to a data entry whose first 8 bytes hold the data's rva and
        // size.
        const size_t dataEntry = Offset(language.target, 16);
        const uint32_t dataRva = mImage.U32(dataEntry);
        const uint32_t dataSize = mImage.U32(dataEntry + 4);
        // The data rva is relative to the image, not to the resource directory, so it goes
        // straight to RvaToOffset.
        const size_t data = mImage.RvaToOffset(dataRva, dataSize);
        uint64_t pos = 0;
        for (uint32_t index = 0; index < 16; ++index) {
            // A block always holds 16 strings, each starting with a 2-byte length; pos counts
            // bytes into the data.
            if (pos + 2 > dataSize) {
                mImage.Fail("string table block " + std::to_string(block) + " is truncated");
            }
            const uint64_t length = mImage.U16(data + pos);
            pos += 2;
            // The length is in UTF-16 units: a length of 5 needs 10 bytes after the prefix.
            if (2 * length > dataSize - pos) {
                mImage.Fail("string in block " + std::to_string(block) + " runs past its data");
            }
            if (length > 0) {
                // Block 1, index 0 gives id 0, and block 3, index 5 gives 37. The largest value,
                // 4095 * 16 + 15 = 65535, still fits.
                const auto id = static_cast<uint16_t>((block - 1) * 16 + index);
                // emplace keeps the first text stored for an id.
                strings.emplace(id, Utf16LeToUtf8(mImage.Bytes(data + pos, 2 * length)));
            }
            pos += 2 * length;
        }
    }

    const PeImage& mImage;
    PeImage::DataDirectory mRoot;
    std::set<uint32_t> mVisited;
};

} // namespace

std::map<uint16_t, std::string> ReadPeStringTables(std::span<const uint8_t> image, const std::string& name) {
    const PeImage pe(image, name);
    return ResourceWalker(pe).Strings();
}

} // namespace tolvane::platform::portable
