#pragma once

#include <optional>
#include <string>

#include "automation/SafeArray.h"
#include "automation/Variant.h"

namespace tolvane {

namespace forms {
class TextBox;
}

// What a relation dialog and the select feature dialog need from the agent that opened the dialog:
// the host's context, the host's flags, running a command line on the host and waiting for it, the
// recording of an execution and the end of the dialog's work.
class DialogAgent {
public:
    // The host's context object; nothing once the agent has been terminated.
    virtual ObjectRef Context() const = 0;
    virtual bool Touch() const = 0;
    virtual bool Large() const = 0;
    // Posts `line` to the host and waits until the host reports it complete (true), or returns false
    // when there is no host context or the host terminated the agent meanwhile. Without `bErrCheck`
    // the host checks the line for errors itself; with it (whatever its value) it does not.
    virtual bool InternalSendCommand(const std::string& line,
                                     std::optional<bool> bErrCheck = std::nullopt) = 0;
    // The dialog has finished: the agent tells the host.
    virtual void InternalFormClose() = 0;
    // Opens the on-screen keyboard for `ctrl` on a touch screen unless the box is locked.
    virtual void TouchKeyboard(const std::string& sPrompt, forms::TextBox& ctrl) = 0;
    // Writes the accumulated instruction array to the offline command file.
    virtual void CommandsToCADPath(const SafeArray& v) = 0;
    // The offline command file; empty when the host records online.
    virtual std::string CADPathCommandFile() const = 0;

protected:
    ~DialogAgent() = default;
};

} // namespace tolvane
