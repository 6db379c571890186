/*
 * Locks a component's weak host reference, raising Disconnected under the component's source name
 * once the host state is destroyed.
 */
#include "sim/SimErrors.h"

#include "automation/Error.h"

namespace tolvane::sim {

std::shared_ptr<HostState> LockHost(const std::weak_ptr<HostState>& host, std::string_view source) {
    std::shared_ptr<HostState> state = host.lock();
    if (!state)
        Raise(simerr::Disconnected, std::string(source),
              "The object invoked has disconnected from its clients.");
    return state;
}

} // namespace tolvane::sim
