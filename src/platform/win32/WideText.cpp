/*
 * Converts between UTF-8 and UTF-16 for Windows calls, and maps positions between code points and
 * UTF-16 units. Each conversion asks Windows for the output size first, then converts into a
 * string of exactly that size. Explicit lengths are passed, so no terminating NUL is counted.
 */
#include "platform/win32/WideText.h"

#include "platform/PlatformError.h"

#include <windows.h>

#include <climits>

namespace tolvane::platform::win32 {

namespace {
int CheckedLength(size_t size) {
    // The Windows conversion functions take int lengths, so they cannot be given a longer text.
    if (size > INT_MAX) {
        throw PlatformError("text too long for a Windows call");
    }
    return static_cast<int>(size);
}
} // namespace

std::wstring ToWide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length = CheckedLength(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), count);
    return wide;
}

std::string ToUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = CheckedLength(wide.size());
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), count, nullptr, nullptr);
    return utf8;
}

namespace {
bool IsTrailing(wchar_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

// Trailing (low) surrogates do not start a character. For the units a, D83D, DE00, b,
// CharsOfUnits(text, 3) is 2.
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
        // Stops at the non-trailing unit that begins character number chars, counting from 0. For
        // a, D83D, DE00, b with chars 2 it returns 3; past the last character it returns the text
        // size.
        if (!IsTrailing(text[static_cast<size_t>(units)]) && chars-- == 0)
            break;
        ++units;
    }
    return units;
}

} // namespace tolvane::platform::win32
