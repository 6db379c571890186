/*
 * Turns the operator's input events into operator-script lines and keeps them in order, together
 * with lines the host adds directly. Operator drops input on controls a person cannot reach, then
 * maps each input kind to at most one line. Typed characters build up in one "type" line, clicks
 * become click, check, answer or pick lines, and a double click rewrites the click line before it.
 * Add is the only way a line is appended, and it clears the typing target, so any other line ends
 * a run of typing. Text joins the lines in order.
 */
#include "capture/ScriptRecord.h"

#include <cstdint>
#include <string_view>

#include "forms/CheckBox.h"
#include "forms/Control.h"
#include "forms/Types.h"
#include "ui/frmMessageBox.h"

namespace tolvane::capture {

namespace {

// The keys an operator script can press, by key code.
std::string_view KeyName(int16_t code) {
    switch (code) {
    case 13:
        return "Enter";
    case 27:
        return "Escape";
    case 38:
        return "Up";
    case 40:
        return "Down";
    case 33:
        return "PageUp";
    case 34:
        return "PageDown";
    case forms::key::F1:
        return "F1";
    default:
        return {};
    }
}

// Encodes one UTF-16 code unit as one to three UTF-8 bytes. The cast through uint16_t turns a
// negative code into a unit up to 0xFFFF. For example, 0xE9 gives 0xC0|3 = 0xC3 and then 0x80|0x29
// = 0xA9.
void AppendUtf8(std::string& text, int16_t character) {
    const auto c = static_cast<uint32_t>(static_cast<uint16_t>(character));
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool TakesText(const forms::Control& control) {
    return control.Kind() == forms::ControlKind::TextBox || control.Kind() == forms::ControlKind::ComboBox;
}

} // namespace

// Clearing mTyping means the next keypress starts a new "type" line, even when it goes into the
// same box as before.
void ScriptRecord::Add(std::string line) {
    mTyping = nullptr;
    mLines.push_back(std::move(line));
}

void ScriptRecord::Operator(const forms::Input& input) {
    using forms::InputKind;
    forms::Control* control = input.control;
    // What the program does to a control a person cannot reach (a click it makes itself) is no input.
    if (control && input.kind != InputKind::TabKey && !control->IsReachable())
        return;
    if (input.kind == InputKind::KeyPress) {
        // Codes below 32 are never recorded as typed text, and neither is input into a control
        // that is not a TextBox or ComboBox.
        if (!control || !TakesText(*control) || input.code < 32)
            return;
        if (mTyping != control)
            Add("type " + control->DisplayName() + " ");
        // This is safe because mTyping is non-null only while the last line is that box's "type"
        // line: either Add just pushed the line, or no Add has run since the line was started.
        AppendUtf8(mLines.back(), input.code);
        mTyping = control;
        return;
    }
    switch (input.kind) {
    case InputKind::Click:
        if (auto* box = dynamic_cast<frmMessageBox*>(input.form);
            box && control && control->Name() == "cmdButton")
            return Add("answer " + control->Tag());
        if (control && control->Kind() == forms::ControlKind::CheckBox) {
            // The line records the state the click leads to: "on" whenever the box's value is
            // anything other than Checked when the input arrives.
            const bool on = static_cast<const forms::CheckBox*>(control)->Value() != forms::check::Checked;
            return Add("check " + control->DisplayName() + (on ? " on" : " off"));
        }
        // Real windows end a click that chose a list row with the list's own click: both are the pick.
        if (control && control->Kind() == forms::ControlKind::ListView && !mLines.empty() &&
            mLines.back().starts_with("pick " + control->DisplayName() + " "))
            return;
        if (control)
            Add("click " + control->DisplayName());
        return;
    case InputKind::DoubleClick:
        // The click before it is part of the double click.
        if (control && !mLines.empty() && mLines.back() == "click " + control->DisplayName())
            mLines.back() = "dblclick " + control->DisplayName();
        return;
    case InputKind::KeyDown:
        if (const std::string_view name = KeyName(input.code); control && !name.empty())
            Add("key " + control->DisplayName() + " " + std::string(name));
        return;
    case InputKind::TabKey:
        if (control && input.code == 0)
            Add("key " + control->DisplayName() + " Tab");
        return;
    case InputKind::ItemClick:
    case InputKind::TabPick:
    case InputKind::ListPick:
        if (control && !input.text.empty())
            Add("pick " + control->DisplayName() + " " + input.text);
        return;
    case InputKind::CloseBox:
        Add("close");
        return;
    case InputKind::KeyPress:
        return;
    }
}

// Every line ends with "\n", so an empty record gives an empty string.
std::string ScriptRecord::Text() const {
    std::string text;
    for (const std::string& line : mLines)
        text += line + "\n";
    return text;
}

} // namespace tolvane::capture
