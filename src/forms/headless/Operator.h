/*
 * Declares the headless implementation of OperatorBase. Its overrides let a caller click, focus,
 * type into, press keys on, pick from, toggle, scroll and close controls and forms held by a
 * HeadlessWindowSystem, each named by a string.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/OperatorBase.h"

namespace tolvane::forms {
class Control;
class Form;
} // namespace tolvane::forms

namespace tolvane::forms::headless {

class HeadlessWindowSystem;

// The headless operator: acts on the forms' entry points directly, in the order in which a native
// control would raise them.
class Operator : public OperatorBase {
public:
    // The system reference is the only constructor input, so an Operator can act only on the forms
    // of that one system.
    explicit Operator(HeadlessWindowSystem& system);

    void Click(std::string_view control) override;
    void DoubleClick(std::string_view control) override;
    void Focus(std::string_view control) override;
    void Type(std::string_view control, std::string_view text) override;
    // Keys can be pressed by numeric code or by name; shift defaults to 0 in both overloads.
    void Press(int16_t keyCode, int16_t shift = 0) override;
    void Press(std::string_view keyName, int16_t shift = 0) override;
    void Pick(std::string_view control, std::string_view text, bool extend = false) override;
    void DoubleClickRow(std::string_view listView, std::string_view text) override;
    void Toggle(std::string_view checkBox) override;
    void ClickToolbarButton(std::string_view toolbar, std::string_view key) override;
    void Scroll(std::string_view scrollBar, int16_t value) override;
    // An empty view is the default for the form argument.
    void CloseBox(std::string_view form = {}) override;

private:
    // These private helpers take resolved Control or Form references rather than names, so the
    // public entry points look up their targets first.
    void FocusFor(Control& control);
    void PressOn(Form& form, int16_t keyCode, int16_t shift);
    void TypeCharacter(Form& form, uint32_t character);
    void Edit(Control& control, int16_t keyAscii);
    void Navigate(Control& control, int16_t keyCode, int16_t shift);
};

} // namespace tolvane::forms::headless
