/*
 * Keeps a radio button's selection exclusive. Selecting an option clears every other selected
 * option with the same container on the form and reports each change, then fires Click when the
 * option was newly selected.
 */
#include "forms/OptionButton.h"

#include "forms/InputObserver.h"

#include "forms/Form.h"

namespace tolvane::forms {

// Membership is decided by comparing Container() among the parent form's option buttons.
std::vector<OptionButton*> OptionButton::Group() const {
    std::vector<OptionButton*> group;
    for (Control* c : Parent().ControlsOfKind(ControlKind::OptionButton))
        if (c->Container() == Container())
            group.push_back(static_cast<OptionButton*>(c));
    return group;
}

void OptionButton::SetValue(bool value) {
    Touch();
    const bool wasSelected = mValue;
    // Other options are cleared before this one is set, so no Changed notification reports two
    // selected options. Click fires only on a change from unselected to selected while events are
    // firing.
    if (value)
        for (OptionButton* other : Group())
            if (other != this && other->mValue) {
                other->mValue = false;
                other->Changed(Property::Value);
            }
    mValue = value;
    Changed(Property::Value);
    if (value && !wasSelected && Firing())
        Click();
}

// A click of the operator selects the option; the Click event comes from the selection.
void OptionButton::OnClick() {
    // The notice exists until SetValue returns, so the value changes and the Click event happen
    // while it exists.
    const InputNotice notice({InputKind::Click, &Parent(), this});
    SetValue(true);
}

} // namespace tolvane::forms
