#pragma once

#include <string>

#include "roles/DialogAgent.h"

namespace tolvane {

// What an agent calls on the relation dialog it opened. The agent owns the dialog; the dialog's link
// back to the agent does not own it, so that the host's last release of the agent reaches the agent
// and tears the dialog down (the agent then calls Terminate and UnloadDialog).
class AgentDialog {
public:
    // Keeps `agent` (not owned: valid until Terminate or the unload), then shows the dialog.
    virtual void Start(DialogAgent& agent, const std::string& sMeasure, bool bLarge, bool bTouch) = 0;
    virtual void ShowSelf() = 0;
    virtual void PostEnable() = 0;
    virtual void PostDisable() = 0;
    // Closes whatever is open over the dialog, unloads it and forgets the agent.
    virtual void Terminate() = 0;
    // Unloads the dialog's window (the agent's own teardown).
    virtual void UnloadDialog() = 0;

protected:
    ~AgentDialog() = default;
};

} // namespace tolvane
