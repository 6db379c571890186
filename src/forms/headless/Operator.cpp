/*
 * Plays the person at the screen for the headless system, turning each scripted action into the
 * events a real window would send. An action reaches its control or form, then runs its events
 * inside RunGuarded so a handler's error goes to the uncaught-error path. Key presses go through
 * PressOn and TypeCharacter, which send KeyDown, KeyPress and KeyUp to the active control or the
 * form, then let Edit or Navigate imitate what the native control does with the key. Pick selects
 * a list row, combo entry, tab or option button by text.
 */
#include "forms/headless/Operator.h"

#include <algorithm>
#include <string>

#include "forms/Controls.h"
#include "forms/OperatorTargets.h"
#include "forms/UncaughtError.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/KeyNames.h"
#include "forms/headless/TextMetric.h"
#include "platform/Text.h"

namespace tolvane::forms::headless {

using namespace operating;

namespace {
// A row is the font's line height plus 30 twips and the page is the height less one row: line
// height 195 and height 2250 give row 225 and (2250 - 225) / 225 = 9 rows; at least 1, so paging
// always moves.
int32_t ListPageSize(const ListView& lv) {
    const int32_t row = LineHeight(lv.Font()) + 30;
    return std::max(1, (lv.Height() - row) / row);
}
} // namespace

Operator::Operator(HeadlessWindowSystem& system) : OperatorBase(system, system) {}

// A refusal (what a person could not do) goes to whoever runs the script; an error that an event
// handler raises goes to the uncaught-error handler, as it would from a real window.

void Operator::FocusFor(Control& control) {
    // A control that cannot take focus is clicked without moving the focus.
    if (control.IsFocusable())
        control.Parent().OnFocus(&control);
}

void Operator::Click(std::string_view address) {
    Control& c = Reach(address, "click");
    // Focus, MouseDown at the control's centre, then Click, in the order a window sends them.
    RunGuarded([&] {
        FocusFor(c);
        c.OnMouseDown(LeftButton, 0, c.Width() / 2, c.Height() / 2);
        c.OnClick();
    });
}

void Operator::DoubleClick(std::string_view address) {
    Control& c = Reach(address, "double-click");
    // The token is taken before the first click so the second half is dropped when that click
    // closed or destroyed the form; expired() is checked before c is touched again.
    const auto life = c.Parent().LifeToken();
    Click(address);
    if (!life.expired() && c.Parent().IsLoaded())
        RunGuarded([&] { c.OnDblClick(); });
}

void Operator::Focus(std::string_view address) {
    Control& c = Reach(address, "focus");
    // An explicit Focus refuses a control that takes no focus, whereas Click simply leaves the
    // focus alone.
    if (!c.IsFocusable())
        Refuse("focus", DescribeControl(c), "it does not take the focus");
    RunGuarded([&] { FocusFor(c); });
}

void Operator::Type(std::string_view address, std::string_view text) {
    Control& c = Reach(address, "type into");
    RefuseUntypable(c);
    RunGuarded([&] { FocusFor(c); });
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t character = NextChar(text, pos);
        // The active form is looked up for each character, since a handler may open or close a
        // form mid-text; later characters go to whatever form is then active, and newline, tab and
        // backspace are sent as key presses so "\n" can press a default button.
        Form& form = ActiveForm();
        RunGuarded([&] {
            if (character == '\n')
                PressOn(form, key::Return, 0);
            else if (character == '\t')
                PressOn(form, key::Tab, 0);
            else if (character == '\b')
                PressOn(form, key::Back, 0);
            else
                TypeCharacter(form, character);
        });
    }
}

void Operator::Press(std::string_view keyName, int16_t shift) {
    // The name is resolved before any event runs, so an unknown name fails without touching a
    // form.
    Press(KeyCodeByName(keyName), shift);
}

void Operator::Press(int16_t keyCode, int16_t shift) {
    Form& form = ReachableForm({});
    RunGuarded([&] { PressOn(form, keyCode, shift); });
}

void Operator::PressOn(Form& form, int16_t keyCode, int16_t shift) {
    Control* target = form.ActiveControl();
    // Enter clicks a focused command button, else a reachable default button; Escape clicks a
    // reachable cancel button; Tab moves the focus, backwards with Shift. These consume the key
    // and send no KeyDown or KeyUp.
    if (keyCode == key::Return) {
        if (target && target->Kind() == ControlKind::CommandButton) {
            target->OnClick();
            return;
        }
        if (CommandButton* button = form.DefaultButton(); button && button->IsReachable()) {
            button->OnClick();
            return;
        }
    }
    if (keyCode == key::Escape) {
        if (CommandButton* button = form.CancelButton(); button && button->IsReachable()) {
            button->OnClick();
            return;
        }
    }
    if (keyCode == key::Tab) {
        form.FocusNext((shift & shift::Shift) != 0);
        return;
    }
    // If KeyDown leaves code at 0, Navigate is skipped; code is set back to keyCode before KeyUp.
    int16_t code = keyCode;
    if (target)
        target->OnKeyDown(code, shift);
    else
        form.KeyDown(code, shift);
    // Keys with a KeyPress character get KeyPress and then Edit, unless ascii is 0 after KeyPress;
    // every other key goes to Navigate.
    if (int16_t ascii = AsciiOfKey(keyCode); ascii != 0) {
        if (target)
            target->OnKeyPress(ascii);
        else
            form.KeyPress(ascii);
        if (ascii != 0 && target)
            Edit(*target, ascii);
    } else if (code != 0 && target) {
        Navigate(*target, code, shift);
    }
    code = keyCode;
    // KeyUp goes to the control only while its form is still loaded, else to the form if loaded,
    // so a key that closed the form sends none.
    if (target && target->Parent().IsLoaded())
        target->OnKeyUp(code, shift);
    else if (form.IsLoaded())
        form.KeyUp(code, shift);
}

void Operator::TypeCharacter(Form& form, uint32_t character) {
    Control* target = form.ActiveControl();
    bool shifted = false;
    int16_t code = KeyCodeOfChar(character, shifted);
    const int16_t shift = shifted ? shift::Shift : 0;
    if (target)
        target->OnKeyDown(code, shift);
    else
        form.KeyDown(code, shift);
    // Characters above 0x7FFF are clamped to fit int16_t; a character with no key still sends
    // KeyDown with code 0 and its KeyPress.
    int16_t ascii = static_cast<int16_t>(std::min<uint32_t>(character, 0x7FFF));
    if (target)
        target->OnKeyPress(ascii);
    else
        form.KeyPress(ascii);
    if (ascii != 0 && target)
        Edit(*target, ascii);
    // The code is computed afresh for KeyUp, as KeyDown may have changed it.
    code = KeyCodeOfChar(character, shifted);
    if (target && target->Parent().IsLoaded())
        target->OnKeyUp(code, shift);
}

// What the native control does with a character that KeyPress let through.
void Operator::Edit(Control& control, int16_t keyAscii) {
    const auto character = static_cast<uint32_t>(static_cast<uint16_t>(keyAscii));
    switch (control.Kind()) {
    case ControlKind::TextBox: {
        auto& box = static_cast<TextBox&>(control);
        if (box.Locked())
            return;
        // With no selection, Backspace first selects the character before the caret and then
        // deletes the selection: "12a.5" with the caret at 3 selects the "a" and leaves "12.5".
        if (character == key::Back) {
            if (box.SelLength() == 0 && box.SelStart() > 0) {
                box.SetSelStart(box.SelStart() - 1);
                box.SetSelLength(1);
            }
            if (box.SelLength() > 0)
                box.SetSelText("");
            return;
        }
        if (character == key::Return && box.MultiLine()) {
            box.SetSelText("\r\n");
            return;
        }
        // Other control characters, such as Escape or Enter in a single-line box, are dropped.
        if (character < 32)
            return;
        // Counts characters, not bytes, and subtracts the selection a typed character replaces:
        // MaxLength 5 and "12345" with two selected still takes a character.
        if (box.MaxLength() > 0 && CharCount(box.Text()) - box.SelLength() >= box.MaxLength())
            return;
        box.SetSelText(EncodeChar(character));
        return;
    }
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(control);
        // A DropDownList takes no typing; other styles append at the end or remove the last
        // character, regardless of any selection.
        if (combo.Locked() || combo.Style() == combostyle::DropDownList)
            return;
        std::string text = combo.Text();
        if (character == key::Back) {
            if (!text.empty())
                combo.SetText(std::string(CharSlice(text, 0, CharCount(text) - 1)));
        } else if (character >= 32) {
            combo.SetText(text + EncodeChar(character));
        }
        return;
    }
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        // Space clicks buttons, check boxes and option buttons as a native button does; other
        // kinds ignore the character.
        if (character == key::Space)
            control.OnClick();
        return;
    default:
        return;
    }
}

// What the native control does with a caret, arrow or paging key.
void Operator::Navigate(Control& control, int16_t keyCode, int16_t) {
    switch (control.Kind()) {
    case ControlKind::TextBox: {
        auto& box = static_cast<TextBox&>(control);
        const int32_t length = CharCount(box.Text());
        const int32_t caret = box.SelStart();
        // Right moves past a selection's end, clamped to the length; Delete removes the selection
        // or else the character after the caret.
        if (keyCode == key::Left)
            box.SetSelStart(std::max(0, caret - 1));
        else if (keyCode == key::Right)
            box.SetSelStart(std::min(length, caret + std::max(1, box.SelLength())));
        else if (keyCode == key::Home)
            box.SetSelStart(0);
        else if (keyCode == key::End)
            box.SetSelStart(length);
        else if (keyCode == key::Delete && !box.Locked()) {
            if (box.SelLength() == 0 && caret < length)
                box.SetSelLength(1);
            if (box.SelLength() > 0)
                box.SetSelText("");
        }
        return;
    }
    case ControlKind::OptionButton: {
        const int step = keyCode == key::Up || keyCode == key::Left      ? -1
                         : keyCode == key::Down || keyCode == key::Right ? 1
                                                                         : 0;
        if (step == 0)
            return;
        // Unreachable buttons are dropped but the current one kept, so its position is found; (at
        // + step + n) % n wraps, so Down on the last of three goes to the first. Focus moves
        // before the value is set.
        std::vector<OptionButton*> group = static_cast<OptionButton&>(control).Group();
        std::erase_if(group, [&](OptionButton* o) { return o != &control && !o->IsReachable(); });
        const auto at = std::find(group.begin(), group.end(), &control) - group.begin();
        const auto n = static_cast<std::ptrdiff_t>(group.size());
        OptionButton* next = group[static_cast<size_t>((at + step + n) % n)];
        control.Parent().OnFocus(next);
        next->SetValue(true);
        return;
    }
    case ControlKind::ListView: {
        auto& lv = static_cast<ListView&>(control);
        const int32_t count = lv.ItemCount();
        if (count == 0)
            return;
        // Items are numbered from 1; with no selection current is 0, so Down or Up selects item 1.
        // At 5 of 10 with page 9, PageDown gives 14, clamped to 10; ItemClick follows the
        // selection.
        const int32_t current = lv.SelectedItem() ? lv.SelectedItem()->Index() : 0;
        int32_t target = current;
        if (keyCode == key::Up)
            target = current - 1;
        else if (keyCode == key::Down)
            target = current + 1;
        else if (keyCode == key::PageUp)
            target = current - ListPageSize(lv);
        else if (keyCode == key::PageDown)
            target = current + ListPageSize(lv);
        else if (keyCode == key::Home)
            target = 1;
        else if (keyCode == key::End)
            target = count;
        target = std::clamp(target, 1, count);
        if (target == current)
            return;
        ListItem& item = lv.Item(target);
        lv.SetSelectedItem(&item);
        lv.ItemClick(item);
        return;
    }
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(control);
        const int32_t count = combo.ListCount();
        if (count == 0 || (keyCode != key::Up && keyCode != key::Down))
            return;
        // Combo indexes start at 0; Up on the first or Down on the last entry changes nothing.
        const int32_t target = std::clamp(combo.ListIndex() + (keyCode == key::Up ? -1 : 1), 0, count - 1);
        if (target != combo.ListIndex())
            combo.SetListIndex(target);
        return;
    }
    case ControlKind::VScrollBar: {
        auto& bar = static_cast<VScrollBar&>(control);
        if (keyCode == key::Up)
            bar.Step(-bar.SmallChange());
        else if (keyCode == key::Down)
            bar.Step(bar.SmallChange());
        else if (keyCode == key::PageUp)
            bar.Step(-bar.LargeChange());
        else if (keyCode == key::PageDown)
            bar.Step(bar.LargeChange());
        else if (keyCode == key::Home)
            bar.SetValue(bar.Min());
        else if (keyCode == key::End)
            bar.SetValue(bar.Max());
        return;
    }
    case ControlKind::TabStrip: {
        auto& tabs = static_cast<TabStrip&>(control);
        // Left and Right move one tab without wrapping, and do nothing when no tab is selected.
        if (!tabs.SelectedItem() || (keyCode != key::Left && keyCode != key::Right))
            return;
        const int32_t target = tabs.SelectedItem()->Index() + (keyCode == key::Left ? -1 : 1);
        if (target >= 1 && target <= tabs.TabCount())
            tabs.SetSelectedItem(tabs.GetTab(target));
        return;
    }
    default:
        return;
    }
}

void Operator::Pick(std::string_view address, std::string_view text, bool extend) {
    const ControlAddress a = ParseControlAddress(address);
    if (a.Index < 0) {
        // An address whose Index is negative is first tried as an option group; when PickOption
        // matches the text, the pick becomes a click on that button.
        if (const auto option = PickOption(ReachableForm(a.Form), a, text)) {
            Click(option->clickAddress);
            return;
        }
    }
    Control& c = Reach(address, "pick from");
    switch (c.Kind()) {
    case ControlKind::ListView: {
        auto& lv = static_cast<ListView&>(c);
        ListItem* item = FindPickedRow(lv, text);
        if (!item)
            Refuse("pick", "\"" + std::string(text) + "\" in " + DescribeControl(c), "there is no such row");
        RunGuarded([&] {
            FocusFor(c);
            // extend is sent as Ctrl on MouseDown and passed on to OnItemClick.
            c.OnMouseDown(LeftButton, extend ? shift::Ctrl : 0, 0, 0);
            lv.OnItemClick(item, extend);
        });
        return;
    }
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(c);
        const int32_t index = FindPickedEntry(combo, text);
        if (index < 0)
            Refuse("pick", "\"" + std::string(text) + "\" in " + DescribeControl(c), "there is no such item");
        RunGuarded([&] {
            FocusFor(c);
            combo.SetListIndex(index);
        });
        return;
    }
    case ControlKind::TabStrip: {
        auto& tabs = static_cast<TabStrip&>(c);
        Tab* tab = FindPickedTab(tabs, text);
        if (!tab)
            Refuse("pick", "\"" + std::string(text) + "\" in " + DescribeControl(c), "there is no such tab");
        RunGuarded([&] {
            FocusFor(c);
            tabs.SetSelectedItem(*tab);
        });
        return;
    }
    default:
        // Any other kind is refused, naming the kind.
        Refuse("pick from", DescribeControl(c), std::string("it is a ") + KindName(c.Kind()));
    }
}

void Operator::DoubleClickRow(std::string_view listView, std::string_view text) {
    Control& c = Reach(listView, "double-click");
    // Checking the kind first makes the refusal name the double-click rather than the pick.
    As<ListView>(c, "double-click a row of");
    const auto life = c.Parent().LifeToken();
    Pick(listView, text);
    if (!life.expired() && c.Parent().IsLoaded())
        RunGuarded([&] { c.OnDblClick(); });
}

void Operator::Toggle(std::string_view address) {
    Control& c = Reach(address, "toggle");
    // Toggle is a Click restricted to check boxes.
    As<CheckBox>(c, "toggle");
    Click(address);
}

void Operator::ClickToolbarButton(std::string_view address, std::string_view buttonKey) {
    auto& toolbar = As<Toolbar>(Reach(address, "press a button of"), "press a button of");
    ToolbarButton& button = toolbar.Button(buttonKey);
    const std::string what = "button \"" + std::string(buttonKey) + "\" of " + DescribeControl(toolbar);
    // Visibility is checked before Enabled, so a hidden disabled button is refused as invisible.
    if (!button.Visible())
        Refuse("press", what, "it is invisible");
    if (!button.Enabled())
        Refuse("press", what, "it is disabled");
    RunGuarded([&] { toolbar.OnButtonClick(button); });
}

void Operator::Scroll(std::string_view address, int16_t value) {
    auto& bar = As<VScrollBar>(Reach(address, "scroll"), "scroll");
    RunGuarded([&] {
        FocusFor(bar);
        // The value goes to OnScroll as given, after focusing the bar.
        bar.OnScroll(value);
    });
}

void Operator::CloseBox(std::string_view formName) {
    Form& form = ReachableForm(formName);
    // A form without a control box, or without a border, has no close box to press.
    if (!form.ControlBox() || form.BorderStyle() == border::None)
        Refuse("close", form.Name(), "it has no close box");
    RunGuarded([&] { form.OnCloseBox(); });
}

} // namespace tolvane::forms::headless
