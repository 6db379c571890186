/*
 * Wires a relation dialog's text box for numeric entry: the key filter, selecting the text on
 * focus, the keypad in touch mode and the caller's change handler. The handlers capture the
 * dialog, the box and the title by reference, so all three must outlive the box's events.
 */
#include "dialogs/NumericBox.h"

#include "automation/Conversions.h"
#include "dialogs/RelationDialog.h"
#include "forms/Label.h"
#include "forms/ModalGuard.h"
#include "forms/TextBox.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "support/WindowUtilities.h"
#include "ui/FormKeypad.h"

namespace tolvane {

namespace {

constexpr bool DecimalsAllowed = true;

void EnterWithKeypad(RelationDialog& dialog, forms::TextBox& box, const forms::Label& title,
                     bool minusAllowed) {
    // A locked box opens no keypad.
    if (box.Locked())
        return;
    // The host may end the dialog while the keypad is open: then the number goes nowhere.
    const forms::ModalGuard modal(dialog);
    const double value = forms::NewForm<FormKeypad>()->GetDouble(title.Caption(), Variant(box.Text()));
    // The guard tells whether the dialog was unloaded while the keypad was open; if so, the value
    // is dropped.
    if (!modal.OwnerLoaded())
        return;
    // Zero passes; only a negative value is refused, and the box keeps its text.
    if (value < 0 && !minusAllowed) {
        platform::Service<platform::System>().Beep();
        return;
    }
    box.SetText(FormatNumber(value));
}

} // namespace

void BindNumericBox(RelationDialog& dialog, forms::TextBox& box, const forms::Label& title,
                    std::function<void()> changed, NumericSign sign) {
    const bool minusAllowed = sign == NumericSign::LeadingMinus;
    box.KeyPress = [&box, minusAllowed](int16_t& keyAscii) {
        modUtilities::FilterNumericKey(keyAscii, box, minusAllowed, DecimalsAllowed);
    };
    box.GotFocus = [&box] { modUtilities::SelectOnFocus(box, true); };
    box.MouseDown = [&dialog, &box, &title, minusAllowed](int16_t, int16_t, int32_t, int32_t) {
        if (dialog.TouchMode())
            EnterWithKeypad(dialog, box, title, minusAllowed);
    };
    box.Change = std::move(changed);
}

} // namespace tolvane
