#include "agent/AgentClasses.h"

#include "agent/RelationAgent.h"
#include "automation/CreateObject.h"

namespace tolvane {

const AgentClass* FindAgentClass(std::string_view progId) {
    for (const AgentClass& c : AgentClasses())
        if (EqualsIgnoringCase(c.progId, progId))
            return &c;
    return nullptr;
}

void RegisterAgentClasses() {
    for (const AgentClass& c : AgentClasses())
        RegisterClassFactory(std::string(c.progId), [&c] { return ObjectRef(MakeRef<RelationAgent>(c)); });
}

} // namespace tolvane
