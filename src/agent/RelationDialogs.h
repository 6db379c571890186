#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "roles/AgentDialog.h"
#include "roles/RoleRef.h"

namespace tolvane {

// The relation dialogs an agent can open, by dialog class name ("FormTotalRunout"). The dialogs
// register themselves at start-up; an agent whose dialog this build does not contain fails to
// initialise with error 429.
using DialogFactory = std::function<RoleRef<AgentDialog>()>;
void RegisterRelationDialog(std::string dialogName, DialogFactory factory);
void UnregisterRelationDialog(std::string_view dialogName);
RoleRef<AgentDialog> NewRelationDialog(std::string_view dialogName);

} // namespace tolvane
