#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "forms/Control.h"

namespace tolvane::forms {
class ComboBox;
class Form;
class ListItem;
class ListView;
class Tab;
class TabStrip;
} // namespace tolvane::forms

namespace tolvane::forms::operating {

// What an operator action addresses: "name", "name(index)" or "form.name(index)".
struct ControlAddress {
    std::string_view Form;
    std::string_view Name;
    int16_t Index = -1;
};

// Error 5 for an address with a malformed index.
ControlAddress ParseControlAddress(std::string_view address);

// "form.name(index)", for the operator's messages.
std::string DescribeControl(const Control& control);

// Error 5: "The operator cannot <verb> <what>: <why>".
[[noreturn]] void Refuse(std::string_view verb, const std::string& what, std::string_view why);

// Refuses typing into anything but an unlocked text box or an unlocked combo box that takes text.
void RefuseUntypable(const Control& control);

// What a pick names: an entry by its text, or by its position "#N" (1 for the first), which is the same
// in every language of the texts.
std::optional<int32_t> PickPosition(std::string_view text);

// The entry a pick names, or nothing (-1 for the combo box's 0-based index) when there is none.
ListItem* FindPickedRow(const ListView& list, std::string_view text);
int32_t FindPickedEntry(const ComboBox& combo, std::string_view text);
Tab* FindPickedTab(const TabStrip& tabs, std::string_view text);

// Picking by caption (or position) from an option button array addressed without an index
// ("optPlane"): the element whose caption is `text` and the address by which to click it. Nothing when
// the address names a single control or an element; refused when no option of the array has that
// caption.
struct OptionPick {
    std::string clickAddress;
};
std::optional<OptionPick> PickOption(Form& form, const ControlAddress& address, std::string_view text);

// The control as the kind an action needs; refused when it is another kind.
template <class T> T& As(Control& control, std::string_view verb) {
    if (control.Kind() != T::StaticKind)
        Refuse(verb, DescribeControl(control), std::string("it is a ") + KindName(control.Kind()));
    return static_cast<T&>(control);
}

} // namespace tolvane::forms::operating
