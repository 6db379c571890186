#pragma once

#include <functional>

namespace tolvane::forms {
class Label;
class TextBox;
} // namespace tolvane::forms

namespace tolvane {

// Makes `box` a numeric box of a relation dialog: typed keys pass the numeric filter (no minus sign,
// one decimal separator of the locale), the whole text is selected when the box takes the focus, a
// mouse press opens the numeric keypad while `touchMode` says so (prompt: the caption of `title`), and
// every change runs `changed`.
void BindNumericBox(forms::TextBox& box, const forms::Label& title, std::function<bool()> touchMode,
                    std::function<void()> changed);

} // namespace tolvane
