#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::forms {

class Form;
class OperatorScript;

// Acts on forms as a person at the screen would, raising the same events in the same order on every
// window system. A control is addressed as "name", "name(index)" or "form.name(index)"; without a form
// name the active form is meant (the topmost modal form while one is open). The operator refuses, with
// error 5 naming the control, to act on a control that is disabled or invisible (itself, its container
// or its form), to type into a locked box, and to touch a form that a modal form blocks.
class OperatorDriver {
public:
    virtual ~OperatorDriver() = default;

    // Focus (when the control takes it), MouseDown, then the click: a button's Click, an option's
    // selection, a check box's toggle.
    virtual void Click(std::string_view control) = 0;
    virtual void DoubleClick(std::string_view control) = 0;
    // Moves the focus to the control as a click would, without clicking.
    virtual void Focus(std::string_view control) = 0;
    // Types `text` into a text or combo box key by key: KeyDown, KeyPress (its handler may change the
    // character or swallow it with 0), the edit at the caret (Change), KeyUp. "\n" presses Enter and
    // "\t" Tab.
    virtual void Type(std::string_view control, std::string_view text) = 0;
    // Presses a key on the active form's focused control: Enter clicks the focused or the default
    // button, Escape the cancel button, Tab moves the focus; the other keys go through KeyDown,
    // KeyPress and KeyUp and then act on the control.
    virtual void Press(int16_t keyCode, int16_t shift = 0) = 0;
    virtual void Press(std::string_view keyName, int16_t shift = 0) = 0;
    // Chooses by its text: a list view row, a combo box item, a tab, or the option of an option button
    // array whose caption it is. `extend` adds a row to a multi-selection (a Ctrl-click).
    virtual void Pick(std::string_view control, std::string_view text, bool extend = false) = 0;
    virtual void DoubleClickRow(std::string_view listView, std::string_view text) = 0;
    // Clicks a check box.
    virtual void Toggle(std::string_view checkBox) = 0;
    virtual void ClickToolbarButton(std::string_view toolbar, std::string_view key) = 0;
    // Drags a scroll bar's thumb to `value`: Scroll, then Change.
    virtual void Scroll(std::string_view scrollBar, int16_t value) = 0;
    // The close box of a form's title bar (empty: the active form): QueryUnload with mode 0.
    virtual void CloseBox(std::string_view form = {}) = 0;

    // The form an action without a form name addresses; error 5 when no form is active.
    virtual Form& ActiveForm() const = 0;
};

// A window system whose operator a test or a script plays. Queued actions run one at a time whenever
// the message loop has nothing else to do, so that a script can answer modal forms as they open.
class OperatedSystem {
public:
    virtual ~OperatedSystem() = default;

    // The synchronous driver, for unit tests.
    virtual OperatorDriver& Driver() noexcept = 0;
    // Queues operator actions: ws.Script().Type("txtValue", "12").Click("cmdOK").Press("Enter");
    OperatorScript Script();
    virtual void Enqueue(std::string description, std::function<void(OperatorDriver&)> action) = 0;
    virtual size_t PendingActions() const noexcept = 0;
    virtual void ClearScript() noexcept = 0;
    // Descriptions of the queued actions performed so far, in order.
    virtual const std::vector<std::string>& PerformedActions() const noexcept = 0;

    // The form the operator faces: the topmost open modal form, else the front (active) form.
    virtual Form* ActiveForm() const noexcept = 0;
    virtual Form* FindForm(std::string_view name) const noexcept = 0;
    // The open modal form above `form` that keeps the operator from it; nullptr when there is none.
    virtual Form* BlockingModal(const Form& form) const noexcept = 0;
};

} // namespace tolvane::forms
