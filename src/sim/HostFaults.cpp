#include "sim/HostFaults.h"

#include <string>

#include "sim/SimErrors.h"

namespace tolvane::sim {

void CountHostCall(HostState& host, std::string_view source, std::string_view member) {
    if (host.onCall)
        host.onCall(member);
    if (++host.calls != host.world.faults.failCall)
        return;
    std::string name(member);
    host.transcript.Add("fail " + name);
    Raise(simerr::InjectedFailure, std::string(source),
          "The host failed the call of " + name + " (call " + std::to_string(host.calls) + ").");
}

int32_t CountWait(HostState& host) {
    return ++host.waits;
}

void ReleaseAgent(HostState& host) {
    host.transcript.Add("release");
    // The last reference may go at the end, when the host no longer names the agent.
    const ObjectRef agent = std::move(host.agent);
    host.agent = ObjectRef();
    if (host.onRelease)
        host.onRelease();
}

} // namespace tolvane::sim
