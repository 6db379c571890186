#pragma once

#include <string_view>

#include "forms/WindowSystem.h"

namespace tolvane::forms {

class Control;

// The size a control needs so that a person sees its whole text: its text as the current window
// system measures it in the control's font, plus what the control draws around the text (the box of a
// check box, a button's edges, a text box's borders, a combo box's drop button, a tab's padding). A
// word-wrapping label needs no width of its own and the height of its text wrapped in its width.
// An empty label, text box or combo box needs the height of a line, for the text it shows later. A dimension
// in which the control's text cannot be cut off, and other controls without text, need 0.
TextExtent TextNeed(const Control& control);
// The same for `text` in place of the control's own (not for tab strips): what a control that shows
// changing texts needs for each of them.
TextExtent TextNeed(const Control& control, std::string_view text);

// Whether the control is at least as wide and as high as its text needs.
bool TextFits(const Control& control);

} // namespace tolvane::forms
