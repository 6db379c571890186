/*
 * Draws one random line of an operator script from the form the operator faces, sharing a single
 * Random so that a seed fixes the whole sequence of lines. DrawAction answers a message box first
 * if one faces the operator. Otherwise it collects the reachable controls and may send a host
 * call, the close box or typed text. Failing those, it makes up to twenty tries that each pair a
 * random control with a random kind of action, then falls back to the close box. DrawWayOut
 * prefers a message box's answer, then the cancel button, then the close box, then an Escape key.
 */
#include "explore/ActionDraw.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "operatorline/OperatorActions.h"
#include "ui/frmMessageBox.h"

namespace tolvane::explore {

namespace {

// The keys a "key" line may press, drawn with equal chance by Below(Keys.size()).
constexpr std::array<std::string_view, 7> Keys = {"Enter", "Escape", "Tab",     "Up",
                                                  "Down",  "PageUp", "PageDown"};
// HostCall draws from the first three 80% of the time, so "terminate" and "release" come only from
// the other 20%, each with two chances in five.
constexpr std::array<std::string_view, 5> HostCalls = {"showself", "postdisable", "postenable", "terminate",
                                                       "release"};

// A control in a control array is written with its index, as txtData(3); a negative index means a
// lone control, written by name alone.
std::string Address(const forms::Control& control) {
    return control.Index() >= 0 ? control.Name() + "(" + std::to_string(control.Index()) + ")"
                                : control.Name();
}

// A text box takes typing unless it is locked; a combo box also needs a style other than
// DropDownList. Every other kind never takes typing.
bool IsTypable(const forms::Control& control) {
    if (control.Kind() == forms::ControlKind::TextBox)
        return !static_cast<const forms::TextBox&>(control).Locked();
    if (control.Kind() == forms::ControlKind::ComboBox) {
        const auto& combo = static_cast<const forms::ComboBox&>(control);
        return !combo.Locked() && combo.Style() != forms::combostyle::DropDownList;
    }
    return false;
}

// Used both for DrawAction's key lines and for DrawWayOut's Escape, so a kind added here gains
// both.
bool TakesKeys(forms::ControlKind kind) {
    using K = forms::ControlKind;
    return kind == K::TextBox || kind == K::ComboBox || kind == K::CommandButton || kind == K::ListView ||
           kind == K::CheckBox || kind == K::OptionButton || kind == K::VScrollBar || kind == K::TabStrip;
}

// The number of entries a pick can name by position; 0 for a control that offers none.
int32_t PickEntries(const forms::Control& control) {
    // The count bounds the "#n" picks, which DrawAction draws from 1 to the count.
    switch (control.Kind()) {
    case forms::ControlKind::ListView:
        return static_cast<const forms::ListView&>(control).ItemCount();
    case forms::ControlKind::ComboBox:
        return static_cast<const forms::ComboBox&>(control).ListCount();
    case forms::ControlKind::TabStrip:
        return static_cast<const forms::TabStrip&>(control).TabCount();
    default:
        return 0;
    }
}

// Text as an operator types it into a box: numbers of every form, signs, both decimal separators,
// letters, a very long entry.
std::string DrawText(Random& random) {
    // Fixed entries that mix separators, signs, exponents, letters and an overlong number.
    static const std::vector<std::string> fixed = {
        "0",         "1",          "-1",  "+2",    "0.5", "0,5", "-.25", "1.2.3", "1,2,3",
        "12,5",      "-0",         "1e5", "1E-20", "abc", "x1",  "--5",  "3-",    "99999999999999999999",
        "0.0000001", "-123456.789"};
    // Four equally likely shapes: a fixed entry, a drawn decimal, a run of mixed characters, or a
    // plain "a.b".
    switch (random.Below(4)) {
    case 0:
        return random.Pick(fixed);
    case 1: {
        // For example, a 30% minus, 42 and a 70% fractional part with a comma gives "-42,17".
        std::string text = random.Chance(30) ? "-" : "";
        text += std::to_string(random.Between(0, 999));
        if (random.Chance(70))
            text += (random.Chance(50) ? "." : ",") + std::to_string(random.Between(0, 9999));
        return text;
    }
    case 2: {
        static constexpr std::string_view alphabet = "0123456789-+.,eEaZ ";
        std::string text;
        // One run in ten is 100 to 400 characters long; the rest have 1 to 12.
        const int length = random.Chance(10) ? random.Between(100, 400) : random.Between(1, 12);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<size_t>(random.Below(static_cast<int>(alphabet.size())))];
        // Blanks are trimmed from both ends, so the text never begins or ends with a space. A text
        // of only blanks becomes "7", so the result is never empty.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(text.begin());
        return text.empty() ? "7" : text;
    }
    default:
        return std::to_string(random.Between(0, 99)) + "." + std::to_string(random.Between(0, 99));
    }
}

// Offers only the visible buttons, by their Tag. With none visible it returns nothing, so
// DrawAction and DrawWayOut draw no line while such a box faces the operator.
std::optional<std::string> AnswerMessageBox(Random& random, frmMessageBox& box) {
    std::vector<std::string> codes;
    for (int16_t index : box.cmdButton.Indexes())
        if (box.cmdButton(index).Visible())
            codes.push_back(box.cmdButton(index).Tag());
    if (codes.empty())
        return std::nullopt;
    return "answer " + random.Pick(codes);
}

// `blocked` is true when no control is within reach. Unblocked, postenable comes from the Below(3)
// or Below(5) draws alone.
std::string HostCall(Random& random, bool blocked) {
    // A disabled agent mostly waits for its host's PostEnable.
    if (blocked && random.Chance(60))
        return "host postenable";
    return "host " + std::string(HostCalls[static_cast<size_t>(random.Below(random.Chance(80) ? 3 : 5))]);
}

} // namespace

std::optional<std::string> DrawAction(Random& random, forms::Form* facing, bool agentRunning) {
    if (facing) {
        if (frmMessageBox* box = operatorline::FacingMessageBox(facing))
            return AnswerMessageBox(random, *box);
    }
    std::vector<forms::Control*> reachable;
    forms::Control* focused = nullptr;
    // Timers and image lists are never operated. The focused control is remembered for key lines.
    if (facing)
        for (forms::Control* control : facing->Controls()) {
            if (control->Kind() == forms::ControlKind::Timer ||
                control->Kind() == forms::ControlKind::ImageList || !control->IsReachable())
                continue;
            reachable.push_back(control);
            if (control->HasFocus())
                focused = control;
        }
    // A running agent gets a host call whenever nothing is reachable, and otherwise 4% of the
    // time. This comes before the null-form test, so the host can still act with no form open.
    if (agentRunning && (reachable.empty() || random.Chance(4)))
        return HostCall(random, reachable.empty());
    if (!facing)
        return std::nullopt;
    // Only a form with a control box can be closed.
    const std::optional<std::string> close =
        facing->ControlBox() ? std::optional<std::string>("close") : std::nullopt;
    // With no reachable control, closing is the only operator action left.
    if (close && (reachable.empty() || random.Chance(3)))
        return close;
    std::vector<forms::Control*> typable;
    std::copy_if(reachable.begin(), reachable.end(), std::back_inserter(typable),
                 [](const forms::Control* control) { return IsTypable(*control); });
    // Values are what the checks compare: a third of the lines type one.
    if (!typable.empty() && random.Chance(30))
        return "type " + Address(*random.Pick(typable)) + " " + DrawText(random);
    // Each try picks a control and one of eight cases. A case that does not fit the control breaks
    // to the next try, and after twenty misses the close line (or nothing) is returned.
    for (int attempt = 0; attempt < 20; ++attempt) {
        forms::Control& control = *random.Pick(reachable);
        const std::string address = Address(control);
        switch (random.Below(8)) {
        case 0:
        case 1:
            // Buttons, option buttons and check boxes are always clicked; any other control only
            // 20% of the time.
            if (control.Kind() == forms::ControlKind::CommandButton ||
                control.Kind() == forms::ControlKind::OptionButton ||
                control.Kind() == forms::ControlKind::CheckBox || random.Chance(20))
                return "click " + address;
            break;
        case 2:
        case 3:
            if (IsTypable(control))
                return "type " + address + " " + DrawText(random);
            break;
        case 4:
            // A positional pick stays within the control's own entry count; for example, a combo
            // box of 5 entries gives "#1" to "#5".
            if (const int32_t entries = PickEntries(control); entries > 0)
                return "pick " + address + " #" + std::to_string(random.Between(1, entries));
            if (control.Kind() == forms::ControlKind::Toolbar) {
                const auto& toolbar = static_cast<const forms::Toolbar&>(control);
                if (toolbar.ButtonCount() == 0)
                    break;
                // Toolbar buttons are numbered from 1. A hidden or disabled button drawn here
                // wastes the try.
                const forms::ToolbarButton& button = toolbar.Button(random.Between(1, toolbar.ButtonCount()));
                if (button.Enabled() && button.Visible())
                    return "pick " + address + " " + button.Key();
            }
            break;
        case 5:
            if (control.Kind() == forms::ControlKind::CheckBox)
                return "check " + address + (random.Chance(50) ? " on" : " off");
            if (control.Kind() == forms::ControlKind::ListView && random.Chance(30))
                return "dblclick " + address;
            break;
        default: {
            // Keys go to the focused control 70% of the time if one has focus; otherwise they go
            // to the drawn control.
            forms::Control* target = focused && random.Chance(70) ? focused : &control;
            if (TakesKeys(target->Kind()))
                return "key " + Address(*target) + " " +
                       std::string(Keys[static_cast<size_t>(random.Below(Keys.size()))]);
            break;
        }
        }
    }
    return close;
}

// The order of preference lets a modal form be left even when it has no control box.
std::optional<std::string> DrawWayOut(Random& random, forms::Form* facing) {
    if (!facing)
        return std::nullopt;
    if (frmMessageBox* box = operatorline::FacingMessageBox(facing))
        return AnswerMessageBox(random, *box);
    forms::Control* cancel = facing->FindControl("cmdCancel");
    // A reachable cmdCancel is clicked 70% of the time, and always when the form has no close box
    // to fall back on.
    if (cancel && cancel->IsReachable() && (random.Chance(70) || !facing->ControlBox()))
        return std::string("click cmdCancel");
    if (facing->ControlBox())
        return std::string("close");
    // The keyboard's way out: Escape presses the cancel button.
    for (forms::Control* control : facing->Controls())
        if (control->IsReachable() && TakesKeys(control->Kind()))
            return "key " + Address(*control) + " Escape";
    return std::nullopt;
}

} // namespace tolvane::explore
