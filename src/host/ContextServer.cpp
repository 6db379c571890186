/*
 * Wraps the host's context server, created through the component hook so a decorating scope sees
 * it. GetContext turns any non-object answer into an empty reference.
 */
#include "host/ContextServer.h"

#include "host/ComponentHook.h"
#include "host/HostNames.h"

namespace tolvane::host {

ContextServer ContextServer::Create() {
    return ContextServer(CreateComponent(progid::ContextServer));
}

ObjectRef ContextServer::GetContext(std::string_view name) const {
    const Variant context = mServer->Call(contextserver::GetContext, name);
    return context.IsObject() ? context.Obj() : ObjectRef();
}

bool ContextServer::HasMachineContext() {
    const ContextServer server = Create();
    // The offline context is only asked for when the online one is missing.
    if (server.GetContext(contextserver::OnlineContext))
        return true;
    return static_cast<bool>(server.GetContext(contextserver::OfflineContext));
}

} // namespace tolvane::host
