/*
 * Works on UTF-8 text byte by byte. Counts and offsets find lead bytes by their bit pattern, and
 * NextChar and EncodeChar convert between bytes and code points. The case and trim helpers treat
 * only ASCII letters and the given blank bytes as special. ByteOffset steps with NextChar, so
 * CharSlice and the offsets treat a broken sequence's bytes as separate characters.
 */
#include "platform/Text.h"

namespace tolvane {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char UpperAscii(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

int32_t CharCount(std::string_view text) noexcept {
    int32_t count = 0;
    for (const char c : text)
        if (!IsContinuation(c))
            ++count;
    return count;
}

size_t ByteOffset(std::string_view text, int32_t index) noexcept {
    size_t pos = 0;
    // A negative index gives 0; an index past the end stops at the text's size.
    for (int32_t i = 0; i < index && pos < text.size(); ++i)
        NextChar(text, pos);
    return pos;
}

std::string_view CharSlice(std::string_view text, int32_t start, int32_t count) noexcept {
    const size_t begin = ByteOffset(text, start);
    // The count is measured from begin, so a start past the end gives an empty slice.
    const size_t end = begin + ByteOffset(text.substr(begin), count);
    return text.substr(begin, end - begin);
}

std::string_view CutToCharacters(std::string_view text, size_t maxCharacters) noexcept {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsContinuation(text[i]) && characters++ == maxCharacters)
            return text.substr(0, i);
    return text;
}

uint32_t NextChar(std::string_view text, size_t& pos) noexcept {
    // The caller must keep pos below text.size(); the byte is read without a check.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    const int extra = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || pos + extra > text.size())
        return lead;
    // The mask keeps the lead's payload bits: 5, 4 or 3 of them. Example: C3 A9 gives 3, then (3
    // << 6) | 0x29 = 0xE9.
    uint32_t cp = lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
        if (!IsContinuation(text[pos + i]))
            return lead; // a broken sequence: the lead byte alone, the rest decodes on its own
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3Fu);
    }
    pos += extra;
    return cp;
}

std::string EncodeChar(uint32_t cp) {
    std::string out;
    // Picks 1 to 4 bytes by range; 0xE9 becomes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = UpperAscii(c);
    return folded;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) noexcept {
    return text.size() >= suffix.size() &&
           EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimSpaces(std::string_view text) noexcept {
    return TrimCharacters(text, " ");
}

std::string_view TrimBlanks(std::string_view text) noexcept {
    return TrimCharacters(text, " \t\v\f");
}

std::string_view TrimCharacters(std::string_view text, std::string_view characters) noexcept {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    // find_last_not_of cannot miss here, since the byte at first is not one of the characters.
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

} // namespace tolvane
