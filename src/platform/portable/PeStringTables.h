#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace tolvane::platform::portable {

// Every non-empty text of the string tables (RT_STRING resources) of a PE image, by 16-bit id,
// converted to UTF-8. Block b (the resource's id) holds the texts (b - 1) * 16 to (b - 1) * 16 + 15, each
// a 16-bit length and that many UTF-16 units; a block's first language is used, as LoadString does for a
// module with one language. Throws PlatformError for a damaged image.
std::map<uint16_t, std::string> ReadPeStringTables(std::span<const uint8_t> image, const std::string& name);

} // namespace tolvane::platform::portable
