/*
 * Carries out one decoded operator script line on the active form through the driver.
 * PerformOperatorAction switches on the line's kind. Clicks, typing and keys go straight to the
 * driver. Pick, check and answer first look up the control or the message box on the active form,
 * to choose the call or to see whether a click is needed.
 */
#include "operatorline/OperatorActions.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "forms/Controls.h"
#include "ui/frmMessageBox.h"

namespace tolvane::operatorline {

namespace {

// "cmdFeature(1)" -> ("cmdFeature", 1); "txtValue" -> ("txtValue", -1). The parser checked the form.
std::pair<std::string_view, int16_t> SplitControl(std::string_view address) {
    const size_t open = address.find('(');
    if (open == std::string_view::npos)
        return {address, int16_t{-1}};
    // Stays -1 when no digits follow the parenthesis, since from_chars leaves the value untouched
    // on failure.
    int index = -1;
    std::from_chars(address.data() + open + 1, address.data() + address.size(), index);
    return {address.substr(0, open), static_cast<int16_t>(index)};
}

forms::Control* FindOnActiveForm(forms::OperatorDriver& driver, std::string_view address) {
    const auto [name, index] = SplitControl(address);
    return driver.ActiveForm().FindControl(name, index);
}

void Pick(forms::OperatorDriver& driver, const ScriptAction& action) {
    const forms::Control* control = FindOnActiveForm(driver, action.control);
    // Toolbar controls get their own driver call; any other control, or one not found, goes to the
    // driver's Pick, which accepts or refuses it.
    if (control && control->Kind() == forms::ControlKind::Toolbar)
        driver.ClickToolbarButton(action.control, action.argument);
    else
        driver.Pick(action.control, action.argument);
}

// Clicks the box until it shows the wanted state: a grayed box needs two clicks to be cleared.
void Check(forms::OperatorDriver& driver, const ScriptAction& action) {
    // Looks before each click: the first two looks may toggle, and the third only reports, so at
    // most two toggles happen before the throw. A control that is missing or not a check box never
    // matches, so it is toggled and the driver's refusal surfaces.
    for (int clicks = 0; clicks <= 2; ++clicks) {
        const forms::Control* control = FindOnActiveForm(driver, action.control);
        const auto* box = control && control->Kind() == forms::ControlKind::CheckBox
                              ? static_cast<const forms::CheckBox*>(control)
                              : nullptr;
        if (box && (box->Value() == forms::check::Checked) == action.on)
            return;
        if (clicks == 2)
            break;
        driver.Toggle(action.control); // refuses what is not a reachable check box
    }
    throw std::runtime_error(action.control + " does not stay " + (action.on ? "checked" : "unchecked"));
}

void Answer(forms::OperatorDriver& driver, const ScriptAction& action) {
    frmMessageBox* box = FacingMessageBox(&driver.ActiveForm());
    if (!box)
        throw std::runtime_error("no message box is open");
    const std::string code = std::to_string(action.code);
    // Buttons are matched by their Tag, which holds the return code as text: for code 6, a visible
    // button tagged "6" at index 2 is clicked as "cmdButton(2)"; hidden buttons are skipped.
    for (int16_t index : box->cmdButton.Indexes()) {
        forms::CommandButton& button = box->cmdButton(index);
        if (button.Visible() && button.Tag() == code) {
            driver.Click("cmdButton(" + std::to_string(index) + ")");
            return;
        }
    }
    throw std::runtime_error("the message box \"" + box->lblMessage.Caption() +
                             "\" has no button that returns " + code);
}

} // namespace

frmMessageBox* FacingMessageBox(forms::Form* activeForm) noexcept {
    return dynamic_cast<frmMessageBox*>(activeForm);
}

void PerformOperatorAction(forms::OperatorDriver& driver, const ScriptAction& action) {
    switch (action.kind) {
    case ActionKind::Click:
        return driver.Click(action.control);
    case ActionKind::DoubleClick:
        return driver.DoubleClick(action.control);
    case ActionKind::Type:
        return driver.Type(action.control, action.argument);
    case ActionKind::Pick:
        return Pick(driver, action);
    case ActionKind::Check:
        return Check(driver, action);
    case ActionKind::Key:
        // Keys go to whatever has focus, so the named control is focused first.
        driver.Focus(action.control);
        return driver.Press(std::string_view(action.argument));
    case ActionKind::Close:
        return driver.CloseBox();
    case ActionKind::Answer:
        return Answer(driver, action);
    // Host lines are run by the host itself, so getting one here is a caller's logic error rather
    // than a script failure.
    case ActionKind::Start:
    case ActionKind::Host:
        break;
    }
    throw std::logic_error("not an operator action: " + action.source);
}

} // namespace tolvane::operatorline
