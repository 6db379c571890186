#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvane::platform::portable {

// The headers of a PE file (PE32 or PE32+) held in memory, with bounds-checked reads. Every read or
// mapping outside the file throws PlatformError naming the file; nothing is read past its end.
class PeImage {
public:
    struct DataDirectory {
        uint32_t rva = 0;
        uint32_t size = 0;
    };

    // Parses the DOS header, PE signature, COFF header, optional header and section table.
    PeImage(std::span<const uint8_t> bytes, std::string name);

    // The resource data directory; size 0 when the file has none.
    DataDirectory ResourceDirectory() const { return mResources; }

    // File offset of length bytes at rva, which must lie inside one section's data in the file.
    size_t RvaToOffset(uint64_t rva, uint64_t length) const;

    uint16_t U16(uint64_t offset) const;
    uint32_t U32(uint64_t offset) const;
    std::span<const uint8_t> Bytes(uint64_t offset, uint64_t length) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    struct Section {
        uint32_t virtualAddress;
        uint32_t virtualSize;
        uint32_t rawSize;
        uint32_t rawOffset;
    };

    void Require(uint64_t offset, uint64_t length, const char* what) const;

    std::span<const uint8_t> mBytes;
    std::string mName;
    std::vector<Section> mSections;
    DataDirectory mResources;
};

} // namespace tolvane::platform::portable
