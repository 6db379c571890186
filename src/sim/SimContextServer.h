#pragma once

#include <memory>
#include <span>

#include "automation/Object.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated context server: GetContext(name) returns an object for the names in the world's
// `contexts` (compared without regard to case) and Nothing for any other name.
class SimContextServer : public NativeObject<SimContextServer> {
public:
    explicit SimContextServer(std::weak_ptr<HostState> host) : mHost(std::move(host)) {}
    static std::span<const Member<SimContextServer>> Members();

private:
    std::weak_ptr<HostState> mHost;
};

} // namespace tolvane::sim
