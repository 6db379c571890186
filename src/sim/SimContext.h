#pragma once

#include <memory>
#include <span>

#include "automation/Object.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated host's context object, handed to an agent's Initialize.
class SimContext : public NativeObject<SimContext> {
public:
    explicit SimContext(std::weak_ptr<HostState> host) : mHost(std::move(host)) {}
    static std::span<const Member<SimContext>> Members();

    std::shared_ptr<HostState> Host() const;

private:
    std::weak_ptr<HostState> mHost;
};

} // namespace tolvane::sim
