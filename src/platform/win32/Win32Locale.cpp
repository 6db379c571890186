/*
 * Reads the user's default locale and its decimal and thousands separators from Windows. Each
 * separator text is reduced to one char, and when that fails the value LocaleForLcid gives for the
 * same LCID is used instead.
 */
#include "platform/win32/Win32Locale.h"

#include <windows.h>

#include <string>

namespace tolvane::platform::win32 {

namespace {

std::wstring LocaleText(LCID lcid, LCTYPE type) {
    // Sixteen characters are enough for a separator. A longer text makes GetLocaleInfoW fail, and
    // the empty result then takes the fallback.
    wchar_t buffer[16];
    const int length = GetLocaleInfoW(lcid, type, buffer, static_cast<int>(std::size(buffer)));
    // The length counts the terminating NUL; 0 is a failure.
    return length > 0 ? std::wstring(buffer, static_cast<size_t>(length - 1)) : std::wstring();
}

} // namespace

char SeparatorCharacter(std::wstring_view text, char fallback) {
    if (text.size() != 1) {
        return fallback;
    }
    const wchar_t c = text.front();
    if (c == L'\x00A0' || c == L'\x202F' || c == L'\x2009') {
        return ' ';
    }
    if (c > L'\0' && c < L'\x80') {
        return static_cast<char>(c);
    }
    return fallback;
}

LocaleSettings ReadUserLocale() {
    const LCID lcid = GetUserDefaultLCID();
    const LocaleSettings known = LocaleForLcid(lcid);
    return {lcid, SeparatorCharacter(LocaleText(lcid, LOCALE_SDECIMAL), known.decimalSeparator),
            SeparatorCharacter(LocaleText(lcid, LOCALE_STHOUSAND), known.thousandsSeparator)};
}

} // namespace tolvane::platform::win32
