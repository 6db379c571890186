/*
 * Converts UTF-8 text to the active ANSI code page by way of UTF-16. It first asks for the output
 * size, then converts into a buffer of exactly that size.
 */
#include "platform/Encoding.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace tolvane::platform {

std::string Utf8ToAnsi(std::string_view utf8) {
    const std::wstring wide = win32::ToWide(utf8);
    // WideCharToMultiByte rejects a zero length, so empty input returns at once.
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // Characters that the code page cannot represent become "?".
    const int needed = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, "?", nullptr);
    std::string ansi(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), needed, "?", nullptr);
    return ansi;
}

} // namespace tolvane::platform
