#pragma once

#include "platform/Locale.h"

#include <string_view>

namespace tolvane::platform::win32 {

// The separator character for a locale's separator text: an ASCII character as it is, a space of any
// width (no-break, narrow no-break, thin) as ' ', anything else (empty, longer, other characters) as
// fallback.
char SeparatorCharacter(std::wstring_view text, char fallback);

// The user's default locale (GetUserDefaultLCID) with its decimal and thousands separators
// (GetLocaleInfoW LOCALE_SDECIMAL, LOCALE_STHOUSAND); a separator that does not fit in one character
// is taken from LocaleForLcid.
LocaleSettings ReadUserLocale();

} // namespace tolvane::platform::win32
