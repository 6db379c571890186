/*
 * Parses a PE image's headers in memory. The constructor walks the DOS header, the PE signature,
 * the COFF header and the optional header, records the resource data directory when there is one,
 * and collects each section's addresses, checking that each section's raw data lies inside the
 * file. Every read goes through U16, U32 or Bytes, which call Require first, so a read past the
 * end throws through Fail with the file's name. RvaToOffset turns an address into a file offset
 * using the sections the constructor collected.
 */
#include "platform/portable/PeImage.h"

#include "platform/PlatformError.h"

#include <algorithm>

namespace tolvane::platform::portable {

namespace {
constexpr uint16_t kDosMagic = 0x5A4D;        // "MZ"
constexpr uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint16_t kMaxSections = 96; // the Windows loader's limit
constexpr uint64_t kCoffHeaderSize = 20;
constexpr uint64_t kSectionHeaderSize = 40;
} // namespace

PeImage::PeImage(std::span<const uint8_t> bytes, std::string name) : mBytes(bytes), mName(std::move(name)) {
    // At least 64 bytes must be present to cover the 4-byte field at 0x3C read next (0x3C + 4 =
    // 64).
    if (mBytes.size() < 64 || U16(0) != kDosMagic) {
        Fail("not a PE file (no MZ header)");
    }
    const uint64_t peOffset = U32(0x3C);
    // The signature and the whole 20-byte COFF header are checked together, so the reads at coff +
    // 2 and coff + 16 fit.
    Require(peOffset, 4 + kCoffHeaderSize, "PE header");
    if (U32(peOffset) != kPeSignature) {
        Fail("not a PE file (no PE signature)");
    }
    const uint64_t coff = peOffset + 4;
    const uint16_t sectionCount = U16(coff + 2);
    const uint16_t optionalSize = U16(coff + 16);
    if (sectionCount > kMaxSections) {
        Fail("too many sections");
    }
    const uint64_t optional = coff + kCoffHeaderSize;
    Require(optional, optionalSize, "optional header");
    // Require above has checked that optionalSize bytes fit; this makes sure the 2-byte magic is
    // among them.
    if (optionalSize < 2) {
        Fail("optional header missing");
    }
    const uint16_t magic = U16(optional);
    uint64_t countOffset = 0;
    // The magic decides where the directory count lies: at 92 for PE32 and at 108 for PE32+. The
    // directory entries start 4 bytes after it.
    if (magic == kPe32Magic) {
        countOffset = 92;
    } else if (magic == kPe32PlusMagic) {
        countOffset = 108;
    } else {
        Fail("unknown optional header magic");
    }
    const uint64_t directories = countOffset + 4;
    if (optionalSize < directories) {
        Fail("optional header too small");
    }
    const uint64_t directoryCount = U32(optional + countOffset);
    // Each directory entry is 8 bytes (rva, size), so entry 2 lies 16 bytes past the first. For
    // PE32 that is 96 + 16 = 112, and the header must hold at least 120 bytes.
    const uint64_t resourceEntry = directories + 8 * kResourceDirectoryIndex;
    // Both the declared count and the header's real size must reach the entry. Otherwise
    // mResources stays zero, and ResourceDirectory reports no resources.
    if (directoryCount > kResourceDirectoryIndex && resourceEntry + 8 <= optionalSize) {
        mResources = {U32(optional + resourceEntry), U32(optional + resourceEntry + 4)};
    }

    // The section table follows the size the header declares, not a size implied by the magic.
    const uint64_t table = optional + optionalSize;
    // In 64-bit arithmetic 40 * 96 = 3840 at most, so this product cannot overflow.
    Require(table, kSectionHeaderSize * sectionCount, "section table");
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint64_t header = table + kSectionHeaderSize * i;
        const Section section{U32(header + 12), U32(header + 8), U32(header + 16), U32(header + 20)};
        // A section with no data in the file is kept without any check on its offset.
        if (section.rawSize > 0) {
            Require(section.rawOffset, section.rawSize, "section data");
        }
        mSections.push_back(section);
    }
}

void PeImage::Fail(const std::string& what) const {
    throw PlatformError(mName + ": " + what);
}

void PeImage::Require(uint64_t offset, uint64_t length, const char* what) const {
    // Written as two comparisons so that offset + length never overflows. With a 100-byte file,
    // offset 98 and length 4 fail because 4 > 100 - 98.
    if (offset > mBytes.size() || length > mBytes.size() - offset) {
        Fail(std::string(what) + " lies outside the file");
    }
}

uint16_t PeImage::U16(uint64_t offset) const {
    Require(offset, 2, "a field");
    // The fields are little-endian: the byte at offset is the low one.
    return static_cast<uint16_t>(mBytes[offset] | (mBytes[offset + 1] << 8));
}

uint32_t PeImage::U32(uint64_t offset) const {
    Require(offset, 4, "a field");
    return uint32_t{mBytes[offset]} | (uint32_t{mBytes[offset + 1]} << 8) |
           (uint32_t{mBytes[offset + 2]} << 16) | (uint32_t{mBytes[offset + 3]} << 24);
}

std::span<const uint8_t> PeImage::Bytes(uint64_t offset, uint64_t length) const {
    Require(offset, length, "data");
    return mBytes.subspan(offset, length);
}

// Sections are scanned in table order; the first one that starts at or below rva and whose extent
// covers it wins.
size_t PeImage::RvaToOffset(uint64_t rva, uint64_t length) const {
    for (const Section& section : mSections) {
        if (rva < section.virtualAddress) {
            continue;
        }
        const uint64_t inSection = rva - section.virtualAddress;
        // The extent is the part of the section that is both mapped and present in the file. For
        // example, virtualSize 0x1200 with rawSize 0x1000 gives 0x1000, and virtualSize 0 falls
        // back to rawSize.
        const uint64_t extent =
            section.virtualSize == 0 ? section.rawSize : std::min(section.virtualSize, section.rawSize);
        // A zero-length request may point exactly at the end of the extent.
        if (inSection < extent || (length == 0 && inSection == extent)) {
            // Here inSection <= extent, so the subtraction cannot wrap.
            if (length > extent - inSection) {
                Fail("data runs past the end of its section");
            }
            return section.rawOffset + inSection;
        }
    }
    Fail("address outside every section's data");
}

} // namespace tolvane::platform::portable
