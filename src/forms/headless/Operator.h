#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::forms {
class Control;
class Form;
} // namespace tolvane::forms

namespace tolvane::forms::headless {

class HeadlessWindowSystem;

// Acts on headless forms as a person would, raising the same events in the same order. A control is
// addressed as "name", "name(index)" or "form.name(index)"; without a form name the active form is
// meant (the topmost modal form while one is open). The operator refuses, with error 5 naming the
// control, to act on a control that is disabled or invisible (itself, its container or its form), to
// type into a locked box, and to touch a form that a modal form blocks.
class Operator {
public:
    explicit Operator(HeadlessWindowSystem& system) : mSystem(system) {}

    // Focus (when the control takes it), MouseDown, then the click: a button's Click, an option's
    // selection, a check box's toggle.
    void Click(std::string_view control);
    void DoubleClick(std::string_view control);
    // Moves the focus to the control as a click would, without clicking.
    void Focus(std::string_view control);
    // Types `text` into a text or combo box key by key: KeyDown, KeyPress (its handler may change the
    // character or swallow it with 0), the edit at the caret (Change), KeyUp. "\n" presses Enter and
    // "\t" Tab.
    void Type(std::string_view control, std::string_view text);
    // Presses a key on the active form's focused control: Enter clicks the focused or the default
    // button, Escape the cancel button, Tab moves the focus; the other keys go through KeyDown,
    // KeyPress and KeyUp and then act on the control (caret keys, Backspace, Delete, arrows in option
    // groups, lists, combo boxes, scroll bars and tab strips).
    void Press(int16_t keyCode, int16_t shift = 0);
    void Press(std::string_view keyName, int16_t shift = 0);
    // Chooses by its text: a list view row, a combo box item, a tab, or the option of an option button
    // array whose caption it is. `extend` adds a row to a multi-selection (a Ctrl-click).
    void Pick(std::string_view control, std::string_view text, bool extend = false);
    void DoubleClickRow(std::string_view listView, std::string_view text);
    // Clicks a check box.
    void Toggle(std::string_view checkBox);
    void ClickToolbarButton(std::string_view toolbar, std::string_view key);
    // Drags a scroll bar's thumb to `value`: Scroll, then Change.
    void Scroll(std::string_view scrollBar, int16_t value);
    // The close box of a form's title bar (empty: the active form): QueryUnload with mode 0.
    void CloseBox(std::string_view form = {});

    // The form an action without a form name addresses; error 5 when no form is active.
    Form& ActiveForm() const;

private:
    Form& ReachableForm(std::string_view name) const;
    Control& Reach(std::string_view address, std::string_view verb) const;
    void FocusFor(Control& control);
    void PressOn(Form& form, int16_t keyCode, int16_t shift);
    void TypeCharacter(Form& form, uint32_t character);
    void Edit(Control& control, int16_t keyAscii);
    void Navigate(Control& control, int16_t keyCode, int16_t shift);

    HeadlessWindowSystem& mSystem;
};

} // namespace tolvane::forms::headless
