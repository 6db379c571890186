/*
 * Stores a check box's value after checking its range and fires Click only when the value really
 * changes outside the design phase. An operator click toggles the value.
 */
#include "forms/CheckBox.h"

#include "forms/InputObserver.h"

#include "automation/Error.h"

namespace tolvane::forms {

void CheckBox::SetValue(int16_t value) {
    Touch();
    if (value < check::Unchecked || value > check::Grayed)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid Value for check box " + DisplayName());
    const bool differs = value != mValue;
    mValue = value;
    Changed(Property::Value);
    if (differs && Firing())
        Click();
}

void CheckBox::OnClick() {
    const InputNotice notice({InputKind::Click, &Parent(), this});
    // Grayed (2) is not Checked, so a click turns a grayed box to Checked.
    SetValue(mValue == check::Checked ? check::Unchecked : check::Checked);
}

} // namespace tolvane::forms
