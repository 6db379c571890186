#pragma once

#include <cstdint>
#include <vector>

namespace tolvane::forms {

class Control;
class Form;

// Lays out what `container` holds again so that every text fits (TextFit.h), keeping the design's order
// and gaps: a control too small for its text grows, a frame or picture box grows to hold what it holds,
// and a control that a grown one would then cover moves right by as much (down, when it lay below it),
// together with the controls that shared its left (top) edge, so that columns and rows stay aligned.
// Controls that overlapped in the design (one laid over another) keep their places to each other. The
// container itself grows to hold its controls with its design margin. Nothing changes where every text
// fits already.
void GrowToText(Form& form, Control& container);
// The same for the controls the form holds itself; the form's client area grows to hold them.
void GrowToText(Form& form);
// Gives a row of controls (buttons) one width: the widest of their widths and of what their texts
// need. Returns that width.
int32_t GrowToWidest(const std::vector<Control*>& controls);

} // namespace tolvane::forms
