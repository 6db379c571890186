/*
 * Records the form's size and font and each control's position, size and font at construction;
 * Restore writes them back, form first and then the controls in their recorded order.
 */
#include "forms/LayoutSnapshot.h"

#include "forms/Control.h"
#include "forms/Form.h"

namespace tolvane::forms {

LayoutSnapshot::LayoutSnapshot(Form& form)
    : mForm(form), mWidth(form.Width()), mHeight(form.Height()), mFont(form.Font()) {
    for (Control* c : form.Controls())
        mControls.push_back({c, c->Left(), c->Top(), c->Width(), c->Height(), c->Font()});
}

void LayoutSnapshot::Restore() const {
    mForm.SetFont(mFont);
    // Keeps the form's current position; only its recorded width and height go back.
    mForm.Move(mForm.Left(), mForm.Top(), mWidth, mHeight);
    for (const Placed& p : mControls) {
        p.control->SetFont(p.font);
        p.control->Move(p.left, p.top, p.width, p.height);
    }
}

} // namespace tolvane::forms
