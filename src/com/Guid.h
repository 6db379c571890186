#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tolvane::com {

// A GUID from its registry form with or without braces ("eab78e76-7b27-…"); std::invalid_argument
// when the text is not a GUID.
GUID GuidFromText(std::string_view text);
// The registry form with braces and lower-case digits: "{eab78e76-7b27-4008-ac79-118915bd129c}".
std::wstring GuidText(const GUID& guid);

} // namespace tolvane::com
