#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tolvane::platform::portable {

// Converts UTF-16 little-endian bytes (an even count) to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes);

} // namespace tolvane::platform::portable
