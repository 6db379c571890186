/*
 * Case-folds and compares names in ASCII only, and trims blanks from both ends of text. Bytes
 * outside 'a' to 'z' pass through unchanged, so FoldCase and EqualsNoCase agree on which names are
 * equal.
 */
#include "platform/portable/Text.h"

namespace tolvane::platform::portable {

namespace {
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr std::string_view kBlanks = " \t\v\f";
} // namespace

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = UpperAscii(c);
    }
    return folded;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kBlanks);
    // Here last is never before first, because a non-blank exists; for "  ab " first is 2 and last
    // is 3, giving length 2.
    return text.substr(first, last - first + 1);
}

} // namespace tolvane::platform::portable
