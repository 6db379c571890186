#pragma once

#include "forms/OperatorDriver.h"
#include "operatorline/ScriptAction.h"

namespace tolvane {
class frmMessageBox;
}

namespace tolvane::operatorline {

// Performs one operator action of a script (click, dblclick, type, pick, check, key, close, answer)
// on the active form. The driver's refusals arrive as automation Errors; a request the form cannot
// satisfy otherwise throws std::runtime_error.
void PerformOperatorAction(forms::OperatorDriver& driver, const ScriptAction& action);

// The server's message box when it is the form the operator faces, else nullptr.
frmMessageBox* FacingMessageBox(forms::Form* activeForm) noexcept;

} // namespace tolvane::operatorline
