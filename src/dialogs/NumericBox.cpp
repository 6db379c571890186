#include "dialogs/NumericBox.h"

#include "automation/Conversions.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "support/WindowUtilities.h"
#include "ui/FormKeypad.h"

namespace tolvane {

namespace {

constexpr bool DecimalsAllowed = true;

void EnterWithKeypad(forms::TextBox& box, const forms::Label& title) {
    if (box.Locked())
        return;
    auto keypad = forms::NewForm<FormKeypad>();
    const double value = keypad->GetDouble(title.Caption(), Variant(box.Text()));
    keypad.reset();
    box.SetText(FormatNumber(value));
}

} // namespace

void BindNumericBox(forms::TextBox& box, const forms::Label& title, std::function<bool()> touchMode,
                    std::function<void()> changed, NumericSign sign) {
    const bool minusAllowed = sign == NumericSign::LeadingMinus;
    box.KeyPress = [&box, minusAllowed](int16_t& keyAscii) {
        modUtilities::FilterNumericKey(keyAscii, box, minusAllowed, DecimalsAllowed);
    };
    box.GotFocus = [&box] { modUtilities::SelectOnFocus(box, true); };
    box.MouseDown = [&box, &title, touchMode = std::move(touchMode)](int16_t, int16_t, int32_t, int32_t) {
        if (touchMode())
            EnterWithKeypad(box, title);
    };
    box.Change = std::move(changed);
}

} // namespace tolvane
