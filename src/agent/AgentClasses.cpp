/*
 * Looks up agent classes by ProgID, builds a RelationAgent for a class behind the session capture,
 * and registers one creating factory per ProgID.
 */
#include "agent/AgentClasses.h"

#include "agent/RelationAgent.h"
#include "automation/CreateObject.h"
#include "capture/Capture.h"

namespace tolvane {

const AgentClass* FindAgentClass(std::string_view progId) {
    for (const AgentClass& c : AgentClasses())
        if (EqualsIgnoringCase(c.progId, progId))
            return &c;
    return nullptr;
}

ObjectRef NewAgent(const AgentClass& agentClass) {
    return capture::CaptureAgent(agentClass.progId, ObjectRef(MakeRef<RelationAgent>(agentClass)));
}

void RegisterAgentClasses() {
    // The lambda holds a reference to the row, which outlives every factory.
    for (const AgentClass& c : AgentClasses())
        RegisterClassFactory(std::string(c.progId), [&c] { return NewAgent(c); });
}

} // namespace tolvane
