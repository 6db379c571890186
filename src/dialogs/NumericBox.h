#pragma once

#include <functional>

namespace tolvane::forms {
class Label;
class TextBox;
} // namespace tolvane::forms

namespace tolvane {

// Whether a numeric box takes a minus sign: never, or once and only at the start of the text.
enum class NumericSign { Unsigned, LeadingMinus };

// Makes `box` a numeric box of a relation dialog: typed keys pass the numeric filter (digits, one
// decimal separator of the locale, and a leading minus sign when `sign` allows one), the whole text is
// selected when the box takes the focus, a mouse press opens the numeric keypad while `touchMode` says
// so (prompt: the caption of `title`), and every change runs `changed`.
void BindNumericBox(forms::TextBox& box, const forms::Label& title, std::function<bool()> touchMode,
                    std::function<void()> changed, NumericSign sign = NumericSign::Unsigned);

} // namespace tolvane
