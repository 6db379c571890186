/*
 * Helpers that operator actions use to resolve what they address and to refuse what an operator
 * could not do. ParseControlAddress splits an address into views of form, name and index. The pick
 * finders accept either a caption or a "#N" position, recognised by PickPosition. PickOption turns
 * a caption pick on an unindexed option button array into the address of one element. Refusals go
 * through Refuse, which raises InvalidCall with source "Operator" and a sentence naming the
 * control through DescribeControl.
 */
#include "forms/OperatorTargets.h"

#include <charconv>

#include "automation/Error.h"
#include "forms/ComboBox.h"
#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "platform/Text.h"

namespace tolvane::forms::operating {

namespace {
constexpr const char* Source = "Operator";
}

// The returned views point into the caller's string, so that string must outlive the
// ControlAddress. Only the first dot separates the form from the name.
ControlAddress ParseControlAddress(std::string_view address) {
    ControlAddress a;
    if (const size_t dot = address.find('.'); dot != std::string_view::npos) {
        a.Form = address.substr(0, dot);
        address.remove_prefix(dot + 1);
    }
    a.Name = address;
    // Example: "frmMain.txtValue(3)" gives Form "frmMain", Name "txtValue" and Index 3. An address
    // without "(" keeps Index -1 and its whole remainder as Name.
    if (const size_t open = address.find('('); open != std::string_view::npos) {
        const size_t close = address.find(')', open);
        const std::string_view digits =
            address.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1);
        int value = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Raises when ")" is missing or when the text between the parentheses is not wholly a
        // number from 0 to 32767. Empty digits fail in from_chars, and the range check keeps the
        // value inside int16_t.
        if (close == std::string_view::npos || ec != std::errc() || end != digits.data() + digits.size() ||
            value < 0 || value > 32767)
            Raise(err::InvalidCall, Source, "Invalid control address \"" + std::string(address) + "\"");
        a.Name = address.substr(0, open);
        a.Index = static_cast<int16_t>(value);
    }
    return a;
}

// Joins the parent form's name and the control's display name with one dot.
std::string DescribeControl(const Control& control) {
    std::string text = control.Parent().Name();
    text.append(1, '.').append(control.DisplayName());
    return text;
}

void Refuse(std::string_view verb, const std::string& what, std::string_view why) {
    std::string description = "The operator cannot ";
    description.append(verb).append(1, ' ').append(what).append(": ").append(why);
    Raise(err::InvalidCall, Source, std::move(description));
}

// Returns normally only for an unlocked text box or for an unlocked combo box whose style is not
// DropDownList. Refuse never returns, so the first failing check ends the call, and any other kind
// is refused with its kind name.
void RefuseUntypable(const Control& control) {
    if (control.Kind() == ControlKind::TextBox) {
        if (static_cast<const TextBox&>(control).Locked())
            Refuse("type into", DescribeControl(control), "it is locked");
    } else if (control.Kind() == ControlKind::ComboBox) {
        const auto& combo = static_cast<const ComboBox&>(control);
        if (combo.Locked())
            Refuse("type into", DescribeControl(control), "it is locked");
        if (combo.Style() == combostyle::DropDownList)
            Refuse("type into", DescribeControl(control), "it is a drop-down list");
    } else {
        Refuse("type into", DescribeControl(control), std::string("it is a ") + KindName(control.Kind()));
    }
}

// Example: "#3" gives 3. "#", "#0", "#-1", "#x" and "#3a" give nothing, so callers treat them as
// texts to look up.
std::optional<int32_t> PickPosition(std::string_view text) {
    if (text.size() < 2 || text.front() != '#')
        return std::nullopt;
    int32_t position = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), position);
    if (ec != std::errc() || end != text.data() + text.size() || position < 1)
        return std::nullopt;
    return position;
}

// The position is passed to Item unchanged as a 1-based row. A position beyond ItemCount yields
// null instead of reaching Item, and any other text is searched by FindItem.
ListItem* FindPickedRow(const ListView& list, std::string_view text) {
    if (const auto position = PickPosition(text))
        return *position <= list.ItemCount() ? &list.Item(*position) : nullptr;
    return list.FindItem(text);
}

// Converts the 1-based position to the combo's 0-based index. For example, "#2" gives 1, and a
// position past ListCount gives -1, like a text that is not found.
int32_t FindPickedEntry(const ComboBox& combo, std::string_view text) {
    if (const auto position = PickPosition(text))
        return *position <= combo.ListCount() ? *position - 1 : -1;
    return combo.FindItem(text);
}

// Checking against TabCount first keeps GetTab from raising when a position is too large. GetTab
// is 1-based like the position.
Tab* FindPickedTab(const TabStrip& tabs, std::string_view text) {
    if (const auto position = PickPosition(text))
        return *position <= tabs.TabCount() ? &tabs.GetTab(*position) : nullptr;
    return tabs.FindTab(text);
}

std::optional<OptionPick> PickOption(Form& form, const ControlAddress& address, std::string_view text) {
    // Gives nothing when the address carries an index, names a single control, or names no control
    // array. The caller then handles the address as an ordinary control.
    if (address.Index >= 0 || form.FindControl(address.Name) || form.ArrayIndexes(address.Name).empty())
        return std::nullopt;
    const std::optional<int32_t> position = PickPosition(text);
    int32_t options = 0;
    // Only option buttons count toward a position, so "#2" is the second option button in
    // ArrayIndexes order even when other kinds are mixed in. Captions are compared ignoring case.
    for (int16_t index : form.ArrayIndexes(address.Name)) {
        Control& element = form.Control(address.Name, index);
        if (element.Kind() != ControlKind::OptionButton)
            continue;
        ++options;
        if (position ? options == *position : EqualsIgnoringCase(element.DisplayText(), text)) {
            // The click address keeps the form prefix only when the original address had one.
            std::string click(address.Form);
            if (!click.empty())
                click.append(1, '.');
            click.append(element.DisplayName());
            return OptionPick{std::move(click)};
        }
    }
    // Reached when no option matched, which includes a position larger than the number of options.
    // Refuse never returns, so no return statement is needed.
    std::string what = "\"";
    what.append(text).append("\" in ").append(form.Name()).append(1, '.').append(address.Name);
    Refuse("pick", what, "no option has that caption");
}

} // namespace tolvane::forms::operating
