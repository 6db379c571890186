#pragma once

#include <cstdint>
#include <memory>

#include "automation/Variant.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The live simulated hosts of this process, by serial. A host's context hands out the process token
// and its serial as CommonDataProcess and CommonDataHandle; the core data finds its host with them, so
// that two hosts in one process never share results.
int32_t ProcessToken();
int32_t RegisterHost(std::weak_ptr<HostState> host);
void UnregisterHost(int32_t serial);
// The host that issued the two values, or nothing when they name no live host of this process.
std::shared_ptr<HostState> FindHost(const Variant& process, const Variant& handle);

} // namespace tolvane::sim
