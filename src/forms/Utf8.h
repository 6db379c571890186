#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::forms {

// Text is UTF-8 inside; the operator's caret and selection count characters.
int32_t CharCount(std::string_view text) noexcept;
// Byte offset of character `index` (clamped to the end).
size_t ByteOffset(std::string_view text, int32_t index) noexcept;
// Characters [start, start + count) of `text`.
std::string_view CharSlice(std::string_view text, int32_t start, int32_t count) noexcept;
// Decodes the character at `pos` and advances `pos`; invalid bytes decode as themselves.
uint32_t NextChar(std::string_view text, size_t& pos) noexcept;
std::string EncodeChar(uint32_t codePoint);
// Case-insensitive comparison of UTF-8 texts (ASCII letters only fold).
bool TextEquals(std::string_view a, std::string_view b) noexcept;

} // namespace tolvane::forms
