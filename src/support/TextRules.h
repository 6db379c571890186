#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane {

// Length limits of the Windows text buffers count characters; the server's texts are UTF-8, so a
// character is a code point (a byte that does not continue a sequence).
std::size_t CharacterCount(std::string_view text);
// The first maxCharacters characters of text, never splitting a character.
std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters);

// text without the spaces at both ends (tabs stay, as with the automation runtime's Trim).
std::string_view TrimSpaces(std::string_view text);

// ASCII comparisons that ignore the case of letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

} // namespace tolvane
