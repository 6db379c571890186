/*
 * Implements the fixed headless text metric. Widths are counted in half characters, ForEachLine
 * splits text at newlines and drops a trailing carriage return, and WrapLine packs words greedily.
 * The public functions combine these with CharWidth and LineHeight, which depend only on font size
 * and boldness.
 */
#include "forms/headless/TextMetric.h"

#include <algorithm>
#include <cmath>

namespace tolvane::forms::headless {

namespace {
constexpr const char* NarrowCharacters = ".,:;'|!";

// Calls f at least once, even for empty text, so an empty string measures one line and a trailing
// newline adds an empty last line.
template <class F> void ForEachLine(std::string_view text, F&& f) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        f(line);
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

bool IsNarrow(char c) {
    return std::string_view(NarrowCharacters).find(c) != std::string_view::npos;
}

// Width of one line in half characters: narrow characters count one, every other character two.
int32_t HalfChars(std::string_view line) {
    int32_t halves = 0;
    for (const char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            halves += IsNarrow(c) ? 1 : 2;
    return halves;
}

int32_t WrapLine(std::string_view line, int32_t halvesPerLine) {
    int32_t lines = 1;
    int32_t used = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t blank = line.find(' ', pos);
        const std::string_view word =
            line.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos);
        const int32_t length = HalfChars(word);
        // A blank costs 2 halves, and a word wider than the line still takes a line of its own.
        // With 10 halves per line, "ab cd" uses 4 + 2 + 4 = 10 and fits on one line.
        if (used > 0 && used + 2 + length > halvesPerLine) {
            ++lines;
            used = length;
        } else {
            used += (used > 0 ? 2 : 0) + length;
        }
        if (blank == std::string_view::npos)
            break;
        pos = blank + 1;
    }
    return lines;
}
} // namespace

int32_t CharWidth(const Font& font) noexcept {
    return static_cast<int32_t>(std::lround(font.Size * 12.0 * (font.Bold ? 1.1 : 1.0)));
}

int32_t LineHeight(const Font& font) noexcept {
    return static_cast<int32_t>(std::lround(font.Size * 24.0));
}

int32_t TextWidth(const Font& font, std::string_view text) noexcept {
    int32_t longest = 0;
    ForEachLine(text, [&](std::string_view line) { longest = std::max(longest, HalfChars(line)); });
    // Integer division: 3 halves at CharWidth 108 gives 162 twips.
    return longest * CharWidth(font) / 2;
}

int32_t TextHeight(const Font& font, std::string_view text) noexcept {
    int32_t lines = 0;
    ForEachLine(text, [&](std::string_view) { ++lines; });
    return lines * LineHeight(font);
}

int32_t WrappedLineCount(const Font& font, std::string_view text, int32_t width) noexcept {
    // Only whole characters count, with a floor of 2 halves (one character).
    const int32_t halvesPerLine = std::max(2, 2 * (width / std::max(1, CharWidth(font))));
    int32_t lines = 0;
    ForEachLine(text, [&](std::string_view line) { lines += WrapLine(line, halvesPerLine); });
    return lines;
}

} // namespace tolvane::forms::headless
