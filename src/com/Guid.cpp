/*
 * Converts GUIDs to and from registry text, adding braces to unbraced input before parsing and
 * lower-casing the hex digits on output.
 */
#include "com/Guid.h"

#include <objbase.h>
#include <stdexcept>

#include "platform/win32/WideText.h"

namespace tolvane::com {

GUID GuidFromText(std::string_view text) {
    std::wstring braced = platform::win32::ToWide(text);
    if (braced.empty() || braced.front() != L'{')
        braced = L"{" + braced + L"}";
    GUID guid{};
    if (FAILED(IIDFromString(braced.c_str(), &guid)))
        throw std::invalid_argument("not a GUID: " + std::string(text));
    return guid;
}

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    std::wstring result(text);
    // Only A to F are changed; digits, braces and dashes stay as they are.
    for (wchar_t& c : result)
        if (c >= L'A' && c <= L'F')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return result;
}

} // namespace tolvane::com
