/*
 * Formats a Win32 error code as the system's message text followed by the code in parentheses.
 */
#include "platform/win32/SystemErrorText.h"

#include "platform/win32/WideText.h"

#include <windows.h>

namespace tolvane::platform::win32 {

std::string SystemErrorText(unsigned long code) {
    wchar_t buffer[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // Trailing CR, LF and spaces are stripped so that the code follows on the same line.
    while (length > 0 &&
           (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' || buffer[length - 1] == L' ')) {
        --length;
    }
    std::string text = ToUtf8(std::wstring_view(buffer, length));
    // When FormatMessageW finds no message the length is 0, and the result is just "(error N)"
    // with no leading space.
    if (!text.empty()) {
        text += ' ';
    }
    return text + "(error " + std::to_string(code) + ")";
}

} // namespace tolvane::platform::win32
