/*
 * Window-side shared services act on forms through the current window system and platform
 * services. CentreForm places the form by the screen and then hands it to KeepInWorkArea. The
 * numeric key filter judges each typed character against the box's text and selection, and refuses
 * it through one path that zeroes the key and beeps.
 */
#include "support/WindowUtilities.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "automation/Error.h"
#include "forms/Controls.h"
#include "platform/Locale.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "support/Utilities.h"

namespace tolvane::modUtilities {

namespace {

// Re-creating the font through another face makes the backend build it anew with the new face.
constexpr const char* InterimFace = "Terminal";

// True when the text holds `character` at a position outside [selStart, selStart + selLength).
bool HoldsOutsideSelection(std::string_view text, char character, int32_t selStart, int32_t selLength) {
    size_t pos = 0;
    // index counts the characters that NextChar steps over, so it is in the same units as selStart
    // and selLength.
    for (int32_t index = 0; pos < text.size(); ++index) {
        const uint32_t c = NextChar(text, pos);
        // A match inside the selection is replaced by the typed key. For example, if "-5" is fully
        // selected, its '-' does not block typing '-'.
        if (c == static_cast<unsigned char>(character) && (index < selStart || index >= selStart + selLength))
            return true;
    }
    return false;
}

void Refuse(int16_t& keyAscii) {
    keyAscii = 0;
    platform::Service<platform::System>().Beep();
}

} // namespace

double MinimumFontSize(uint32_t lcid, double size) {
    switch (lcid) {
    case 1028:
    case 1041:
    case 1042:
    case 2052:
        // East Asian locales raise anything below 9 to 9, and others raise anything up to 8 to 8.
        // For example, 7.5 becomes 8 and 8.25 stays.
        return size < 9 ? 9 : size;
    default:
        return size <= 8 ? 8 : size;
    }
}

void ApplySystemFont(forms::Form& form) {
    const std::string face = forms::CurrentWindowSystem().DefaultFontName();
    const uint32_t lcid = platform::CurrentLocale().lcid;
    form.SetFontName(face);
    form.SetFontSize(MinimumFontSize(lcid, form.Font().Size));
    for (forms::Control* control : form.Controls()) {
        try {
            // The old font is read before any name change, so its bold, italic and size can be put
            // back after the face switch.
            const forms::Font before = control->Font();
            control->SetFontName(InterimFace);
            control->SetFontName(face);
            control->SetFontBold(before.Bold);
            control->SetFontItalic(before.Italic);
            control->SetFontSize(MinimumFontSize(lcid, before.Size));
        } catch (const Error&) {
            // A control without a font keeps going without one.
        }
    }
}

void CentreForm(forms::Form& form) {
    const platform::Screen& screen = platform::Service<platform::Screen>();
    // The screen and form sizes are in twips. For example, a 19200-wide screen and a 6000-wide
    // form give a left of 6600.
    form.SetLeft((screen.WidthTwips() - form.Width()) / 2);
    form.SetTop((screen.HeightTwips() - form.Height()) / 2);
    // Centring on the whole screen can put part of the form under a task bar, so the form is then
    // pulled into the work area.
    KeepInWorkArea(form);
}

void KeepInWorkArea(forms::Form& form) {
    const forms::ScreenArea area = forms::CurrentWindowSystem().WorkArea(form);
    const auto inside = [](int32_t start, int32_t size, int32_t areaStart, int32_t areaSize) {
        // The largest start is areaStart + areaSize - size. For example, in an area 0 to 10000, a
        // 3000-wide form at 8000 moves to 7000. A form at least as large as the area goes to
        // areaStart, which also keeps clamp's bounds in order.
        return size >= areaSize ? areaStart : std::clamp(start, areaStart, areaStart + areaSize - size);
    };
    const int32_t left = inside(form.Left(), form.Width(), area.Left, area.Width);
    const int32_t top = inside(form.Top(), form.Height(), area.Top, area.Height);
    // The form is moved only when a coordinate changed.
    if (left != form.Left() || top != form.Top())
        form.Move(left, top, form.Width(), form.Height());
}

bool FitsWorkArea(const forms::Form& form) {
    const forms::ScreenArea area = forms::CurrentWindowSystem().WorkArea(form);
    return form.Width() <= area.Width && form.Height() <= area.Height;
}

bool BringToFront(forms::Form& form) {
    // A form that is unloaded or hidden is not raised.
    if (!form.IsLoaded() || !form.Visible())
        return false;
    form.BringToFront();
    return true;
}

int32_t ShowFormHelp(forms::Form& form) {
    return ShowHelpTopic(forms::CurrentWindowSystem().WindowHandle(form), form.HelpContextID());
}

bool FlashTopmost(forms::Form& form) {
    try {
        // Setting topmost lifts the form above the others, and clearing it right away leaves the
        // form on top in the normal window order.
        form.SetTopmost(true);
        form.SetTopmost(false);
        return true;
    } catch (const Error&) {
        return false;
    }
}

void SetControlEnabled(forms::Control* control, bool enabled) {
    if (!control)
        return;
    control->SetEnabled(enabled);
    control->SetBackColor(enabled ? forms::SysWindowBackground : forms::SysButtonFace);
}

bool PostButtonClick(forms::CommandButton& button) {
    forms::Form& form = button.Parent();
    // The form may unload the button, or be destroyed, before the posted click runs.
    forms::CurrentWindowSystem().Post(
        [life = form.LifeToken(), &form, name = button.Name(), index = button.Index()] {
            // The captured form reference is used only after the token shows the form still
            // exists.
            if (life.expired() || !form.IsLoaded())
                return;
            // The button is looked up again by name and index, so one that was unloaded meanwhile
            // gives nothing and no click.
            if (forms::Control* target = form.FindControl(name, index))
                target->OnClick();
        });
    return true;
}

void SelectOnFocus(forms::TextBox& box, bool select) {
    box.SetSelStart(0);
    // CharCount counts characters, which matches the unit that SelLength takes.
    box.SetSelLength(select ? CharCount(box.Text()) : 0);
}

void FilterNumericKey(int16_t& keyAscii, const forms::TextBox& box, bool minusAllowed, bool decimalAllowed) {
    // ASCII 8 is Backspace.
    constexpr int16_t Backspace = 8;
    // The separator is read on every key, so it follows the current locale.
    const char separator = DecimalSeparator();
    if (keyAscii >= '0' && keyAscii <= '9')
        return;
    if (keyAscii == '-') {
        // A '-' is accepted only with the caret at position 0. For example, with "-12" and its '-'
        // selected, typing '-' replaces the selected sign and passes.
        if (!minusAllowed || box.SelStart() != 0 ||
            HoldsOutsideSelection(box.Text(), '-', box.SelStart(), box.SelLength()))
            Refuse(keyAscii);
        return;
    }
    // The comparison goes through unsigned char because a separator byte above 127 is negative as
    // char while keyAscii holds it as positive.
    if (keyAscii == static_cast<unsigned char>(separator)) {
        if (!decimalAllowed || HoldsOutsideSelection(box.Text(), separator, box.SelStart(), box.SelLength()))
            Refuse(keyAscii);
        return;
    }
    // Letters, spaces and every control key other than Backspace are refused here.
    if (keyAscii != Backspace)
        Refuse(keyAscii);
}

} // namespace tolvane::modUtilities
