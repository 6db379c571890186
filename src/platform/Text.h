#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text rules used throughout: texts are UTF-8 inside; names compare without regard to the case of
// ASCII letters (other characters compare as they are); trimming follows the automation runtime.
namespace tolvane {

// Number of characters (code points: bytes that do not continue a sequence). Length limits of the
// Windows text buffers, carets and selections count these.
int32_t CharCount(std::string_view text) noexcept;
// Byte offset of character `index` (clamped to the end).
size_t ByteOffset(std::string_view text, int32_t index) noexcept;
// Characters [start, start + count) of `text`.
std::string_view CharSlice(std::string_view text, int32_t start, int32_t count) noexcept;
// The first `maxCharacters` characters of `text`, never splitting a character.
std::string_view CutToCharacters(std::string_view text, size_t maxCharacters) noexcept;
// Decodes the character at `pos` and advances `pos`; invalid bytes decode as themselves.
uint32_t NextChar(std::string_view text, size_t& pos) noexcept;
std::string EncodeChar(uint32_t codePoint);

// Upper-cases ASCII letters; every other byte stays as it is.
std::string FoldCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept;
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) noexcept;

// Without the spaces at both ends (tabs stay, as with the automation runtime's Trim).
std::string_view TrimSpaces(std::string_view text) noexcept;
// Without blanks (space, tab, vertical tab, form feed) at both ends, as profile and .reg files read.
std::string_view TrimBlanks(std::string_view text) noexcept;
// Without any of `characters` at both ends, for a format that names its own blanks.
std::string_view TrimCharacters(std::string_view text, std::string_view characters) noexcept;

} // namespace tolvane
