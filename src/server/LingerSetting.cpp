/*
 * Reads the administrator's linger value from the registry and turns it into milliseconds.
 * Anything that is not a bare decimal number gives the default, and a larger value is capped at
 * the longest linger.
 */
#include "server/LingerSetting.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "support/RegistryRead.h"

namespace tolvane::server {

uint32_t LingerMs() {
    const std::string text = ReadRegistryString(kLingerKey, kLingerValue);
    uint32_t milliseconds = 0;
    // from_chars accepts no sign, spaces or suffix, so "90s" stops at 's' and falls back to
    // 120000, while "5000000" parses and is capped at 3600000.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return kDefaultLingerMs;
    return std::min(milliseconds, kLongestLingerMs);
}

} // namespace tolvane::server
