#pragma once

#include <functional>

namespace tolvane::forms {
class Label;
class TextBox;
} // namespace tolvane::forms

namespace tolvane {

class RelationDialog;

// Whether a numeric box takes a minus sign: never, or once and only at the start of the text.
enum class NumericSign { Unsigned, LeadingMinus };

// Makes `box` a numeric box of the relation dialog `dialog`: typed keys pass the numeric filter (digits,
// one decimal separator of the locale, and a leading minus sign when `sign` allows one), the whole text
// is selected when the box takes the focus, a mouse press opens the numeric keypad while the dialog runs
// in touch mode (prompt: the caption of `title`), and every change runs `changed`. A box without the
// minus refuses a negative number from the keypad as it refuses the typed minus: it keeps its text and
// beeps.
void BindNumericBox(RelationDialog& dialog, forms::TextBox& box, const forms::Label& title,
                    std::function<void()> changed, NumericSign sign = NumericSign::Unsigned);

} // namespace tolvane
