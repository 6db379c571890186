#pragma once

#include <windows.h>

#include <oleauto.h>
#include <string>
#include <string_view>

#include "platform/win32/Owned.h"

namespace tolvane::com {

// A new BSTR holding `utf8` as UTF-16; the caller owns it.
BSTR AllocBstr(std::string_view utf8);
// The UTF-8 text of a BSTR (a null BSTR is the empty string; embedded NULs are kept).
std::string Utf8FromBstr(BSTR text);

// Owns a BSTR and frees it on destruction.
class Bstr : public platform::win32::OwnedBstr {
public:
    using Owned::Owned;
    Bstr() = default;
    explicit Bstr(std::string_view utf8) : Owned(AllocBstr(utf8)) {}

    std::string Utf8() const { return Utf8FromBstr(get()); }
};

} // namespace tolvane::com
