#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform::win32 {

// Conversions at the boundary to the Windows wide-character functions. Invalid UTF-8 or unpaired
// surrogates become U+FFFD, as in the portable reader of resource modules.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

} // namespace tolvane::platform::win32
