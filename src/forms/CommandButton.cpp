/*
 * Sets a push button's caption and its default and cancel roles. Giving a button either role
 * clears that role on every other command button of the same form and sends those buttons a Style
 * notice. Setting Value to true clicks the button through OnClick outside the design phase; false
 * only loads the form.
 */
#include "forms/CommandButton.h"

#include <utility>

#include "forms/Form.h"

namespace tolvane::forms {

// A copy is a new array element: the default and cancel roles stay with the original.
CommandButton::CommandButton(const CommandButton& other) : ControlOf(other) {}

void CommandButton::SetCaption(std::string value) {
    Touch();
    mText = std::move(value);
    Changed(Property::Text);
}

void CommandButton::SetDefault(bool value) {
    Touch();
    if (value)
        for (Control* c : Parent().ControlsOfKind(ControlKind::CommandButton))
            if (c != this && static_cast<CommandButton*>(c)->mDefault) {
                static_cast<CommandButton*>(c)->mDefault = false;
                static_cast<CommandButton*>(c)->Changed(Property::Style);
            }
    // Setting false clears only this button; no other button takes the role.
    mDefault = value;
    Changed(Property::Style);
}

void CommandButton::SetCancel(bool value) {
    Touch();
    if (value)
        for (Control* c : Parent().ControlsOfKind(ControlKind::CommandButton))
            if (c != this && static_cast<CommandButton*>(c)->mCancel) {
                static_cast<CommandButton*>(c)->mCancel = false;
                static_cast<CommandButton*>(c)->Changed(Property::Style);
            }
    mCancel = value;
    Changed(Property::Style);
}

void CommandButton::SetValue(bool value) {
    Touch();
    if (value && Firing())
        OnClick();
}

} // namespace tolvane::forms
