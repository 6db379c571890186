#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A push button. The form's default button is clicked by Enter, its cancel button by Escape; at most
// one button of a form is each.
class CommandButton : public ControlOf<CommandButton, ControlKind::CommandButton> {
public:
    CommandButton(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}
    CommandButton(const CommandButton& other);

    bool IsFocusable() const noexcept override { return true; }

    const std::string& Caption() const { return Touch(), mText; }
    void SetCaption(std::string value);
    bool Default() const { return Touch(), mDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return Touch(), mCancel; }
    void SetCancel(bool value);
    // Setting Value to true clicks the button.
    void SetValue(bool value);

private:
    bool mDefault = false;
    bool mCancel = false;
};

} // namespace tolvane::forms
