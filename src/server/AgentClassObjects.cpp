/*
 * Registers one suspended class factory per row of AgentClasses and keeps each registration, so
 * clearing the list revokes the classes.
 */
#include "server/AgentClassObjects.h"

#include "agent/AgentClasses.h"
#include "automation/Error.h"
#include "com/Guid.h"
#include "server/AgentDispatch.h"
#include "server/ServerLifetime.h"

namespace tolvane::server {

AgentClassObjects::AgentClassObjects() {
    for (const AgentClass& agentClass : AgentClasses()) {
        // The create lambda keeps a pointer to the row, so the class table must outlive the
        // factories.
        const AgentClass* row = &agentClass;
        const auto factory = com::MakeCom<com::ClassFactory>(
            [row] {
                // Checked on every creation, so a factory a client already holds refuses too once
                // the server is ending.
                if (Ending())
                    throw Error(static_cast<int32_t>(CO_E_SERVER_STOPPING), "", "");
                const auto agent = com::MakeCom<AgentDispatch>(*row, NewAgent(*row));
                // AgentDispatch reaches IUnknown through both _AngleAgent and ISupportErrorInfo,
                // so the cast picks one path.
                return com::ComPtr<IUnknown>(static_cast<_AngleAgent*>(agent.Get()));
            },
            [](bool lock) { lock ? HoldProcess() : ReleaseProcess(); });
        mRegistrations.push_back(std::make_unique<com::ClassObjectRegistration>(
            com::GuidFromText(agentClass.clsid), factory.Get(), REGCLS_SUSPENDED));
    }
}

} // namespace tolvane::server
