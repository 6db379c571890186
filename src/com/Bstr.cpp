/*
 * Converts between UTF-8 and BSTR through UTF-16, passing lengths explicitly so embedded NULs
 * survive in both directions.
 */
#include "com/Bstr.h"

#include <new>

#include "platform/win32/WideText.h"

namespace tolvane::com {

BSTR AllocBstr(std::string_view utf8) {
    const std::wstring wide = platform::win32::ToWide(utf8);
    BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!text)
        throw std::bad_alloc();
    return text;
}

std::string Utf8FromBstr(BSTR text) {
    if (!text)
        return {};
    return platform::win32::ToUtf8(std::wstring_view(text, SysStringLen(text)));
}

} // namespace tolvane::com
