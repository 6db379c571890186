#pragma once

#include <cstdint>
#include <string_view>

#include "forms/Types.h"

namespace tolvane::forms::headless {

// The headless system's fixed text metric, chosen so that layouts come out close to a 96-dpi screen:
// every character is 0.6 em wide (12 twips per point of font size; bold 10 % wider), the narrow
// punctuation . , : ; ' | ! half as wide, and a line is 1.2 em high (24 twips per point), both rounded
// to whole twips. Words wrap at blanks; a word wider
// than the line stands alone on its line; line breaks ("\n", "\r\n") always break.
int32_t CharWidth(const Font& font) noexcept;
int32_t LineHeight(const Font& font) noexcept;
// Width of the longest line and height of all lines of `text` without wrapping.
int32_t TextWidth(const Font& font, std::string_view text) noexcept;
int32_t TextHeight(const Font& font, std::string_view text) noexcept;
// Number of lines of `text` wrapped at words into `width` twips (at least 1).
int32_t WrappedLineCount(const Font& font, std::string_view text, int32_t width) noexcept;

} // namespace tolvane::forms::headless
