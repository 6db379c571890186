#pragma once

#include <cstdint>

namespace tolvane::forms {
class CommandButton;
class Control;
class Form;
class TextBox;
} // namespace tolvane::forms

// The window and control half of the shared services: system font, placement on the screen, a form's
// help, enabled look, deferred clicks, text selection and the numeric key filter.
namespace tolvane::modUtilities {

// Gives the form and every control the window system's interface font face, keeping each control's
// size, bold and italic, and raises small sizes to the minimum of the user's locale: 9 points for the
// East Asian locales 1028, 1041, 1042 and 2052, else 8 points.
void ApplySystemFont(forms::Form& form);
// The smallest font size shown in the locale `lcid`.
double MinimumFontSize(uint32_t lcid, double size);
// Moves the form to the middle of the screen, then inside the work area (KeepInWorkArea).
void CentreForm(forms::Form& form);
// Moves the form as little as needed to lie inside the work area of its monitor, so that no task bar
// and no screen edge hides a part of it; a form wider or higher than the work area starts at its left
// or top edge. Call it after the form has grown to its texts.
void KeepInWorkArea(forms::Form& form);
// Whether the form is no wider and no higher than the work area of its monitor.
bool FitsWorkArea(const forms::Form& form);
// Makes the form the foreground window; false when it has no visible window to bring forward.
bool BringToFront(forms::Form& form);
// Opens the help topic of the form's help context, owned by the form's window: what its Help button
// and F1 do. 0 when nothing was shown (see ShowHelpTopic).
int32_t ShowFormHelp(forms::Form& form);
// Raises the form above all others by making it topmost and at once not topmost again; false on a
// run-time error.
bool FlashTopmost(forms::Form& form);
// Sets the enabled state and the matching background: window colour when enabled, button face when
// disabled. Nothing for no control.
void SetControlEnabled(forms::Control* control, bool enabled);
// Clicks the button after the current event has finished. A button that is gone by then is not
// clicked. Always true.
bool PostButtonClick(forms::CommandButton& button);
// Selects the whole text (true) or nothing (false), with the caret at the start.
void SelectOnFocus(forms::TextBox& box, bool select);
// Lets digits, Backspace, one leading "-" (when minusAllowed) and one decimal separator (when
// decimalAllowed) through as typed into `box`; a character already in the text counts only outside the
// selection that the typed one replaces. A refused character becomes 0 and the system beeps.
void FilterNumericKey(int16_t& keyAscii, const forms::TextBox& box, bool minusAllowed, bool decimalAllowed);

} // namespace tolvane::modUtilities
