#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform::win32 {

// Conversions at the boundary to the Windows wide-character functions. Invalid UTF-8 or unpaired
// surrogates become U+FFFD, as in the portable reader of resource modules.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);
// Character (code point) count of the first `units` UTF-16 units, and the reverse: the product counts
// characters, Windows edit controls count units.
int CharsOfUnits(std::wstring_view text, int units) noexcept;
int UnitsOfChars(std::wstring_view text, int chars) noexcept;

} // namespace tolvane::platform::win32
