/*
 * Counts, slices and decodes UTF-8 text by characters. A character starts at every byte that is
 * not a continuation byte (10xxxxxx). Offsets beyond the text clamp to its end instead of failing.
 * Malformed bytes are taken as characters of their own. Case folding covers ASCII letters only.
 */
#include "forms/Utf8.h"

namespace tolvane::forms {

namespace {
bool IsContinuation(unsigned char c) noexcept {
    return (c & 0xC0) == 0x80;
}
char Lower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

int32_t CharCount(std::string_view text) noexcept {
    int32_t count = 0;
    // Example: "é" is C3 A9, one lead byte and one continuation byte, so it counts as 1.
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++count;
    return count;
}

size_t ByteOffset(std::string_view text, int32_t index) noexcept {
    size_t pos = 0;
    // A negative index gives 0, and an index past the last character gives text.size().
    for (int32_t i = 0; i < index && pos < text.size(); ++i)
        NextChar(text, pos);
    return pos;
}

std::string_view CharSlice(std::string_view text, int32_t start, int32_t count) noexcept {
    const size_t begin = ByteOffset(text, start);
    // The count is measured in the rest of the text after begin, so a start past the end yields an
    // empty view.
    const size_t end = begin + ByteOffset(text.substr(begin), count);
    return text.substr(begin, end - begin);
}

uint32_t NextChar(std::string_view text, size_t& pos) noexcept {
    // The caller must keep pos below text.size().
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    // A truncated sequence stops at the first non-continuation byte and returns the bits gathered
    // so far. Example: C3 followed by 'A' returns 0x03 and leaves pos at 'A'.
    for (; extra > 0 && pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos])); --extra)
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    return cp;
}

std::string EncodeChar(uint32_t cp) {
    std::string out;
    // Example: 0xE9 is below 0x800, so it becomes C3 A9.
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

bool TextEquals(std::string_view a, std::string_view b) noexcept {
    // Folding ASCII letters never changes a byte's length, so differing sizes can never compare
    // equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

} // namespace tolvane::forms
