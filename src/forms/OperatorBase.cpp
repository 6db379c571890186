/*
 * Decides whether the operator can reach a form or a control and refuses through Refuse otherwise.
 * The properties are checked first, then the Window hooks that an operator on a real screen
 * overrides.
 */
#include "forms/OperatorBase.h"

#include <string>

#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/OperatorTargets.h"
#include "forms/WindowSystem.h"

namespace tolvane::forms {

using namespace operating;

namespace {
constexpr const char* Source = "Operator";
}

Form& OperatorBase::ActiveForm() const {
    Form* form = mOperated.ActiveForm();
    if (!form)
        Raise(err::InvalidCall, Source, "The operator finds no active form to act on");
    return *form;
}

Form& OperatorBase::ReachableForm(std::string_view name) const {
    // An empty name means the active form. A named form that is not loaded raises, and so does an
    // empty name when no form is active.
    Form* form = name.empty() ? &ActiveForm() : mOperated.FindForm(name);
    if (!form)
        Raise(err::InvalidCall, Source, "The operator finds no loaded form " + std::string(name));
    if (!form->Visible() || !WindowShown(*form))
        Refuse("reach", form->Name(), "the form is not shown");
    // Before the enabled state: a modal form also disables the windows below it.
    if (Form* modal = mOperated.BlockingModal(*form))
        Refuse("reach", form->Name(), "the modal form " + modal->Name() + " is open");
    if (!form->Enabled() || !WindowEnabled(*form))
        Refuse("reach", form->Name(), "the form is disabled");
    return *form;
}

Control& OperatorBase::Reach(std::string_view address, std::string_view verb) const {
    const ControlAddress a = ParseControlAddress(address);
    Form& form = ReachableForm(a.Form);
    Control& control = form.Control(a.Name, a.Index);
    // The control checks come after the form checks, so a blocked or hidden form is reported
    // instead of its control.
    if (!control.IsShown() || !WindowShown(control))
        Refuse(verb, DescribeControl(control), "it is invisible");
    if (!control.IsReachable() || !WindowEnabled(control))
        Refuse(verb, DescribeControl(control), "it is disabled");
    // The form is brought to the front only when it is not already active, so reaching a control
    // on the front form leaves the window order alone.
    if (mOperated.ActiveForm() != &form)
        mWindows.BringToFront(form);
    return control;
}

} // namespace tolvane::forms
