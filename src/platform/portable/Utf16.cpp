/*
 * Decodes little-endian UTF-16 bytes unit by unit into UTF-8, joining each valid surrogate pair
 * into one code point and replacing unpaired surrogates.
 */
#include "platform/portable/Utf16.h"

#include "platform/Text.h"

namespace tolvane::platform::portable {

namespace {

bool IsHighSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    constexpr uint32_t kReplacement = 0xFFFD;
    // An odd trailing byte is dropped by this division.
    const size_t count = bytes.size() / 2;
    const auto unitAt = [&](size_t i) -> uint32_t {
        return bytes[2 * i] | (uint32_t{bytes[2 * i + 1]} << 8);
    };
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            // For example, units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the
            // extra ++i consumes the low unit.
            out += EncodeChar(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out += EncodeChar(kReplacement);
        } else {
            out += EncodeChar(unit);
        }
    }
    return out;
}

} // namespace tolvane::platform::portable
