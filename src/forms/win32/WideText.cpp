/*
 * Converts between UTF-8 and UTF-16 with the Win32 converters. It also translates positions
 * between code points and UTF-16 units by not counting trailing surrogates.
 */
#include "forms/win32/WideText.h"

#include <windows.h>

namespace tolvane::forms::win32 {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call measures the output length, and the second fills a buffer of exactly that
    // size. Empty input returns earlier, so a zero length never reaches the converter.
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    std::string narrow(static_cast<size_t>(
                           WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), static_cast<int>(narrow.size()),
                        nullptr, nullptr);
    return narrow;
}

namespace {
bool IsTrailing(wchar_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

int CharsOfUnits(std::wstring_view text, int units) noexcept {
    int chars = 0;
    for (int i = 0; i < units && i < static_cast<int>(text.size()); ++i)
        if (!IsTrailing(text[static_cast<size_t>(i)]))
            ++chars;
    return chars;
}

int UnitsOfChars(std::wstring_view text, int chars) noexcept {
    int units = 0;
    while (units < static_cast<int>(text.size())) {
        // Example: "a", a surrogate pair, then "b" with chars 2 passes units 0 and 1, skips the
        // trailing unit 2, and stops at 3. A count past the end returns the text's length.
        if (!IsTrailing(text[static_cast<size_t>(units)]) && chars-- == 0)
            break;
        ++units;
    }
    return units;
}

} // namespace tolvane::forms::win32
