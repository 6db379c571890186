#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "automation/Object.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// Counts a call of a member of the host's components (context, core data, feature library, context
// server); the call that the world's failCall names fails with simerr::InjectedFailure before it runs.
void CountHostCall(HostState& host, std::string_view source, std::string_view member);

// Counts a line that the agent waits for (posted with acknowledge) and returns its number from 1.
int32_t CountWait(HostState& host);

// The host lets go of its agent: written to the transcript as "release", then the agent reference is
// dropped and the session that owns the agent is told (HostState::onRelease).
void ReleaseAgent(HostState& host);

// Base of the host's components: every call of a member is counted, and may be failed, before it runs.
// `Derived` declares `CallingHost()` (the host the call belongs to, or nothing when it is unknown or
// gone) and `Source` (the error source of its failures).
template <class Derived> class CountedComponent : public NativeObject<Derived> {
public:
    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override {
        if (const std::shared_ptr<HostState> host = static_cast<const Derived&>(*this).CallingHost())
            CountHostCall(*host, Derived::Source, name);
        return NativeObject<Derived>::Invoke(name, kind, args);
    }
};

} // namespace tolvane::sim
