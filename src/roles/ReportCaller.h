#pragma once

#include <optional>
#include <string>

#include "automation/Variant.h"

namespace tolvane {

namespace forms {
class TextBox;
}
class DialogAgent;

// The caller of the inspection report: the relation dialog of the report group that opened it. The
// report reads the host objects through it, has lines executed through it and opens the on-screen
// keyboard through it.
class ReportCaller {
public:
    // The agent that opened the caller; nullptr once the caller has let it go.
    virtual DialogAgent* Agent() const = 0;
    // The feature library, the initialised core data (or nothing) and the host context.
    virtual ObjectRef DRAL() = 0;
    virtual ObjectRef VOK() = 0;
    virtual ObjectRef Context() const = 0;
    // Runs one line on the host and waits (DialogAgent::InternalSendCommand); each relation decides
    // whether `bErrCheck` reaches the agent.
    virtual bool InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck) = 0;
    virtual void TouchKeyboard(const std::string& sPrompt, forms::TextBox& ctrl) = 0;

protected:
    ~ReportCaller() = default;
};

} // namespace tolvane
