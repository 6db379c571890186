// Reads the string tables of an arbitrary file as a resource DLL. A damaged file must be refused
// with PlatformError; every text read is non-empty, well-formed UTF-8.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/Text.h"
#include "platform/portable/PeStringTables.h"

using tolvane::fuzz::Require;

namespace {

// Well-formed UTF-8: every sequence complete, shortest form, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const uint32_t c = tolvane::NextChar(text, pos);
        if (tolvane::EncodeChar(c) != text.substr(start, pos - start) || (c >= 0xD800 && c <= 0xDFFF) ||
            c > 0x10FFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::map<uint16_t, std::string> strings;
    try {
        strings = tolvane::platform::portable::ReadPeStringTables(std::span(data, size), "fuzz.dll");
    } catch (const tolvane::platform::PlatformError&) {
        return 0;
    }
    for (const auto& [id, text] : strings) {
        Require(!text.empty(), "an empty text is not stored");
        Require(IsUtf8(text), "every text is well-formed UTF-8");
    }
    return 0;
}
