#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A radio button. The option buttons of one container (a Frame, a PictureBox or the form itself) form
// a group in which at most one is selected.
class OptionButton : public ControlOf<OptionButton, ControlKind::OptionButton> {
public:
    OptionButton(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}

    bool IsFocusable() const noexcept override { return true; }

    const std::string& Caption() const { return Touch(), mText; }
    void SetCaption(std::string value) {
        Touch();
        mText = std::move(value);
        Changed(Property::Text);
    }
    bool Value() const { return Touch(), mValue; }
    // Selecting clears the other options of the group and fires Click when the option was not selected.
    void SetValue(bool value);
    // The options of this button's group, this one included, in creation order.
    std::vector<OptionButton*> Group() const;

    void OnClick() override;

private:
    bool mValue = false;
};

} // namespace tolvane::forms
