/*
 * Counts and cuts UTF-8 text by code points rather than bytes, and offers ASCII-only space
 * trimming and case-insensitive comparison. A character is counted at each byte that does not
 * continue a sequence.
 */
#include "support/TextRules.h"

namespace tolvane {

namespace {
// Only bytes of the form 10xxxxxx continue a sequence. For example, "é" is 0xC3 0xA9, and 0xA9 &
// 0xC0 gives 0x80, so the pair counts once.
bool ContinuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!ContinuesCharacter(c)) {
            ++count;
        }
    }
    return count;
}

std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The counter moves only at lead bytes, so the cut falls just before the lead byte of
        // character maxCharacters + 1. For example, with "aéb" and a limit of 2, 'b' at byte 3
        // finds the count at 2 and returns "aé".
        if (!ContinuesCharacter(text[i]) && characters++ == maxCharacters) {
            return text.substr(0, i);
        }
    }
    return text;
}

} // namespace tolvane

namespace tolvane {

namespace {
char Upper(char c) {
    // Only a to z change, so UTF-8 bytes compare exactly.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // The last non-space cannot be missing once a first one was found. For example, "  ab " gives
    // substr(2, 2).
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace tolvane
