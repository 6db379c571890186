#pragma once

#include <span>
#include <string_view>

#include "automation/Object.h"

namespace tolvane {

// One creatable agent class: its identity for the host and the relation dialog it opens. The nine
// classes share one implementation (RelationAgent); this table is all that tells them apart.
struct AgentClass {
    std::string_view className;     // coclass name, e.g. "DistanceAgent"
    std::string_view progId;        // ProgID and the value of Name, e.g. "Tolvane.DistanceAgent"
    std::string_view clsid;         // registry form without braces
    std::string_view interfaceName; // e.g. "_DistanceAgent"
    std::string_view iid;
    std::string_view dialog; // the relation dialog's class name, e.g. "FormDistance"
    bool keepsTextService;   // teardown leaves the text service loaded
};

std::span<const AgentClass> AgentClasses();
// The class with this ProgID (case-insensitive), or nullptr.
const AgentClass* FindAgentClass(std::string_view progId);

// A new agent of the class, as the host gets it (behind the session capture while that is on).
ObjectRef NewAgent(const AgentClass& agentClass);

// Makes the nine ProgIDs creatable with CreateObject in this process.
void RegisterAgentClasses();

} // namespace tolvane
