#pragma once

#include <string_view>

#include "forms/OperatorDriver.h"

namespace tolvane::forms {

class Control;
class WindowSystem;

// What every operator shares: the form it faces, and which forms and controls a person could reach.
// A form is out of reach when it is not shown, a modal form above it is open, or it is disabled; a
// control when it (or its container) is invisible or disabled. The properties decide; a real screen
// also has its windows' own state, which an operator on one adds through the Window* hooks.
class OperatorBase : public OperatorDriver {
public:
    Form& ActiveForm() const override;

protected:
    OperatorBase(OperatedSystem& operated, WindowSystem& windows) : mOperated(operated), mWindows(windows) {}

    // The form named (empty: the active form) when the operator can reach it; error 5 otherwise.
    Form& ReachableForm(std::string_view name) const;
    // The control addressed when the operator can `verb` it; brings its form to the front.
    Control& Reach(std::string_view address, std::string_view verb) const;

    virtual bool WindowShown(const Form&) const { return true; }
    virtual bool WindowEnabled(const Form&) const { return true; }
    virtual bool WindowShown(const Control&) const { return true; }
    virtual bool WindowEnabled(const Control&) const { return true; }

private:
    OperatedSystem& mOperated;
    WindowSystem& mWindows;
};

} // namespace tolvane::forms
