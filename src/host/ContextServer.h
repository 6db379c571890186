#pragma once

#include <string_view>

#include "automation/Variant.h"

namespace tolvane::host {

// Typed calls on the host's context server.
class ContextServer {
public:
    explicit ContextServer(ObjectRef server) : mServer(std::move(server)) {}
    // Creates the component by its ProgID (error 429 when the host does not offer it).
    static ContextServer Create();

    const ObjectRef& Object() const noexcept { return mServer; }

    // The named context, or an empty reference when the host has none by that name.
    ObjectRef GetContext(std::string_view name) const;

    // Whether the machine's online or offline context exists. Creates the server, asks for
    // "Brinlo\Online", then "Brinlo\Offline", and releases everything before it returns.
    static bool HasMachineContext();

private:
    ObjectRef mServer;
};

} // namespace tolvane::host
