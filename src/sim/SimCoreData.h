#pragma once

#include <memory>
#include <span>

#include "sim/HostFaults.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated core-data object. It is created unattached; Initialize attaches it to the host that
// issued the CommonDataProcess and CommonDataHandle values, and every other member reads that host.
class SimCoreData : public CountedComponent<SimCoreData> {
public:
    static std::span<const Member<SimCoreData>> Members();
    static constexpr std::string_view Source = "SimHost.CoreData";
    // Unattached, the object belongs to no host yet: Initialize counts its own call.
    std::shared_ptr<HostState> CallingHost() const { return mAttached ? mHost.lock() : nullptr; }

private:
    bool Initialize(const Variant& process, const Variant& handle);
    std::shared_ptr<HostState> Host() const;

    bool mAttached = false;
    std::weak_ptr<HostState> mHost;
};

} // namespace tolvane::sim
