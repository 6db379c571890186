#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform::portable {

// Upper-cases ASCII letters; other bytes (UTF-8 sequences included) stay as they are, so names compare
// case-insensitively in ASCII only.
std::string FoldCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Removes blanks (space, tab, vertical tab, form feed) from both ends.
std::string_view TrimBlanks(std::string_view text);

} // namespace tolvane::platform::portable
