#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "sim/HostState.h"

namespace tolvane::sim {

namespace simerr {
// A line rule with "raise": the host's CommandPost fails with the rule's text.
inline constexpr int32_t CommandRefused = 1000;
// A core-data member used before Initialize attached the object to a host.
inline constexpr int32_t NotAttached = 1001;
// The call that the world's failCall names.
inline constexpr int32_t InjectedFailure = 1002;
// The host behind a component is gone (the system's "object disconnected" error).
inline constexpr int32_t Disconnected = -2147417848;
} // namespace simerr

// The host state behind a component, or error Disconnected when the host has been destroyed.
std::shared_ptr<HostState> LockHost(const std::weak_ptr<HostState>& host, std::string_view source);

} // namespace tolvane::sim
