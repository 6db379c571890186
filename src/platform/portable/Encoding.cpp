/*
 * Converts UTF-8 text to Windows-1252 bytes one character at a time. It writes '?' for any
 * character the code page cannot hold and for each byte that starts no well-formed sequence.
 */
#include "platform/Encoding.h"

#include <array>

namespace tolvane::platform {

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252 (0 where the code page has no character).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ToWindows1252(char32_t c) {
    // ASCII and 0xA0 to 0xFF map to the same byte value; for example é, 0xE9, becomes the byte
    // 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead's high bits. A continuation byte, or a byte from
        // 0xF8 up, gives 4, which the check below always rejects.
        const size_t extra = lead < 0x80           ? 0
                             : (lead >> 5) == 0x6  ? 1
                             : (lead >> 4) == 0xE  ? 2
                             : (lead >> 3) == 0x1E ? 3
                                                   : 4;
        char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        // i + extra < size means every continuation byte lies inside the text.
        bool valid = extra < 4 && i + extra < utf8.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            // A byte that starts no well-formed sequence stands for one unknown character.
            out += '?';
            ++i;
            continue;
        }
        out += ToWindows1252(c);
        i += extra + 1;
    }
    return out;
}

} // namespace tolvane::platform
