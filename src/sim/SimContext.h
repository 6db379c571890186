#pragma once

#include <memory>
#include <span>

#include "sim/HostFaults.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated host's context object, handed to an agent's Initialize.
class SimContext : public CountedComponent<SimContext> {
public:
    explicit SimContext(std::weak_ptr<HostState> host) : mHost(std::move(host)) {}
    static std::span<const Member<SimContext>> Members();
    static constexpr std::string_view Source = "SimHost.Context";
    std::shared_ptr<HostState> CallingHost() const { return mHost.lock(); }

    std::shared_ptr<HostState> Host() const;

private:
    std::weak_ptr<HostState> mHost;
};

} // namespace tolvane::sim
