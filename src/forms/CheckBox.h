#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A check box with the values 0 (unchecked), 1 (checked) and 2 (grayed).
class CheckBox : public ControlOf<CheckBox, ControlKind::CheckBox> {
public:
    CheckBox(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}

    bool IsFocusable() const noexcept override { return true; }

    const std::string& Caption() const { return Touch(), mText; }
    void SetCaption(std::string value) {
        Touch();
        mText = std::move(value);
        Changed(Property::Text);
    }
    int16_t Value() const { return Touch(), mValue; }
    // Fires Click when the value changes; error 380 outside 0..2.
    void SetValue(int16_t value);

    // A click of the operator checks an unchecked or grayed box and unchecks a checked one.
    void OnClick() override;

private:
    int16_t mValue = check::Unchecked;
};

} // namespace tolvane::forms
