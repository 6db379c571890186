#pragma once

#include <memory>
#include <span>

#include "automation/Object.h"

namespace tolvane::forms {

class Control;

// The automation face of a text control (TextBox or ComboBox), for callers that take a control by
// late binding (an agent's TouchKeyboard): Name, Text (get and put) and Locked. The object refers to
// the control without owning it; once the control's form is destroyed every call raises error 91.
ObjectRef TextControlObject(Control& control);

} // namespace tolvane::forms
