#pragma once

#include <string>

namespace tolvane::forms {
class Form;
} // namespace tolvane::forms

namespace tolvane::forms::headless {

// Draws a loaded form as an SVG document for a person to review: the window frame with its caption,
// then every visible control at its twips position (15 twips to the pixel) with its caption, text,
// items or rows. Disabled controls are grey, the focused control has a dotted outline, the default
// button a heavy border. Each control is a group with data-control="name(index)" and data-kind.
std::string DrawSvg(const Form& form);

} // namespace tolvane::forms::headless
