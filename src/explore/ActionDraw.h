#pragma once

#include <optional>
#include <string>

#include "explore/Random.h"

namespace tolvane::forms {
class Form;
}

namespace tolvane::explore {

// What the operator and the host may do next, as one line of an operator script, drawn from what the
// operator faces: a click on any control within reach, text of any kind typed into a text box, an
// entry picked from a list, combo box or tab strip, a check box set, one of the keys Enter, Escape,
// Tab, Up, Down, Page Up and Page Down in the focused control (or another), the close box, a message
// box answered with any of its buttons, or one of the host's own calls. Nothing when there is nothing
// to do: no form is open and the host has let go of its agent.
std::optional<std::string> DrawAction(Random& random, forms::Form* facing, bool agentRunning);

// A line that brings the operator back out of the forms that are open: a message box answered, a
// modal form cancelled or closed; nothing when no form is open.
std::optional<std::string> DrawWayOut(Random& random, forms::Form* facing);

} // namespace tolvane::explore
