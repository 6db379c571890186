#pragma once

#include <memory>
#include <span>

#include "sim/HostFaults.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated feature library: the nominal values of the host's current feature, from the world.
class SimFeatureLibrary : public CountedComponent<SimFeatureLibrary> {
public:
    explicit SimFeatureLibrary(std::weak_ptr<HostState> host) : mHost(std::move(host)) {}
    static std::span<const Member<SimFeatureLibrary>> Members();
    static constexpr std::string_view Source = "SimHost.FeatureLibrary";
    std::shared_ptr<HostState> CallingHost() const { return mHost.lock(); }

private:
    std::shared_ptr<HostState> Host() const;

    std::weak_ptr<HostState> mHost;
};

} // namespace tolvane::sim
