#pragma once

#include <memory>
#include <span>

#include "sim/HostFaults.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated context server: GetContext(name) returns an object for the names in the world's
// `contexts` (compared without regard to case) and Nothing for any other name.
class SimContextServer : public CountedComponent<SimContextServer> {
public:
    explicit SimContextServer(std::weak_ptr<HostState> host) : mHost(std::move(host)) {}
    static std::span<const Member<SimContextServer>> Members();
    static constexpr std::string_view Source = "SimHost.ContextServer";
    std::shared_ptr<HostState> CallingHost() const { return mHost.lock(); }

private:
    std::weak_ptr<HostState> mHost;
};

} // namespace tolvane::sim
