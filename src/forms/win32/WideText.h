#pragma once

#include <string>
#include <string_view>

namespace tolvane::forms::win32 {

// UTF-8 inside, UTF-16 at the window boundary.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// Character (code point) count of the first `units` UTF-16 units, and the reverse: the forms runtime
// counts characters, edit controls count units.
int CharsOfUnits(std::wstring_view text, int units) noexcept;
int UnitsOfChars(std::wstring_view text, int chars) noexcept;

} // namespace tolvane::forms::win32
