#pragma once

#include <windows.h>

#include <oleauto.h>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane::com {

// A new BSTR holding `utf8` as UTF-16; the caller owns it.
BSTR AllocBstr(std::string_view utf8);
// The UTF-8 text of a BSTR (a null BSTR is the empty string; embedded NULs are kept).
std::string Utf8FromBstr(BSTR text);

// Owns a BSTR and frees it on destruction.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::string_view utf8) : mText(AllocBstr(utf8)) {}
    ~Bstr() { SysFreeString(mText); }
    Bstr(Bstr&& other) noexcept : mText(std::exchange(other.mText, nullptr)) {}
    Bstr& operator=(Bstr&& other) noexcept {
        std::swap(mText, other.mText);
        return *this;
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const noexcept { return mText; }
    // For an output parameter; frees what was held before.
    BSTR* Receive() noexcept {
        SysFreeString(std::exchange(mText, nullptr));
        return &mText;
    }
    BSTR Detach() noexcept { return std::exchange(mText, nullptr); }
    std::string Utf8() const { return Utf8FromBstr(mText); }

private:
    BSTR mText = nullptr;
};

} // namespace tolvane::com
