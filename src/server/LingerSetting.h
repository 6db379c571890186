#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane::server {

// How long the server stays after its last object is released: an administrator's registry value below
// the product's key, in milliseconds.
inline constexpr std::string_view kLingerKey = "Tolvane\\Server";
inline constexpr std::string_view kLingerValue = "LingerMilliseconds";
// Without the value the server stays through an operator's ordinary pause between two relations
// (choosing the next one in the host and measuring its features takes a minute or two), so that the next
// agent does not pay a server start; docs/performance.md gives what a lingering server costs.
inline constexpr uint32_t kDefaultLingerMs = 120'000;
inline constexpr uint32_t kLongestLingerMs = 3'600'000;

// The linger the registry asks for: the default when the value is missing or not a whole number of
// milliseconds, and at most the longest linger.
uint32_t LingerMs();

} // namespace tolvane::server
