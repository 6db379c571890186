/*
 * Drives forms on Windows by sending the messages that a person's mouse and keyboard would cause.
 * Each action resolves its address with Reach, finds the control's window through
 * Win32WindowSystem, and sends messages to that window. Notifications go to the form or parent
 * that would receive them. Any handler may unload the form or destroy the target, so between
 * messages the code checks the form's life token and IsLoaded, or IsWindow for keys. Keys go
 * through Stroke, which holds modifier state with HeldKeys and sends key down, then the
 * characters, then key up.
 */
#include "forms/win32/Win32Operator.h"

#include <array>

#include "forms/Controls.h"
#include "forms/OperatorTargets.h"
#include "forms/headless/KeyNames.h"
#include "forms/win32/ControlWindows.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"
#include "platform/Text.h"

namespace tolvane::forms::win32 {

using namespace operating;

namespace {
// Holds Shift and Ctrl down in the thread's keyboard state while a key goes to a window.
class HeldKeys {
public:
    explicit HeldKeys(int16_t shift) {
        GetKeyboardState(mSaved.data());
        std::array<BYTE, 256> state = mSaved;
        // 0x80 is the key-down bit. Alt is set the same way. Modifiers not in the mask are
        // cleared, so keys held on the real keyboard do not leak into the stroke.
        state[VK_SHIFT] = (shift & shift::Shift) ? 0x80 : 0;
        state[VK_CONTROL] = (shift & shift::Ctrl) ? 0x80 : 0;
        state[VK_MENU] = (shift & shift::Alt) ? 0x80 : 0;
        SetKeyboardState(state.data());
    }
    // The saved state is restored however the stroke ends.
    ~HeldKeys() { SetKeyboardState(mSaved.data()); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::array<BYTE, 256> mSaved{};
};
} // namespace

Win32Operator::Win32Operator(Win32WindowSystem& system) : OperatorBase(system, system), mSystem(system) {}

bool Win32Operator::WindowShown(const Form& form) const {
    const FormWindow* window = Win32WindowSystem::WindowOf(form);
    return window && IsWindowVisible(window->Handle());
}

bool Win32Operator::WindowEnabled(const Form& form) const {
    const FormWindow* window = Win32WindowSystem::WindowOf(form);
    return window && IsWindowEnabled(window->Handle());
}

// A control without a window of its own (a timer, an image list) shows what its properties say.
bool Win32Operator::WindowShown(const Control& control) const {
    HWND window = WindowOf(control);
    return !window || IsWindowVisible(window);
}

bool Win32Operator::WindowEnabled(const Control& control) const {
    HWND window = WindowOf(control);
    return !window || IsWindowEnabled(window);
}

HWND Win32Operator::WindowOf(const Control& control) const {
    ControlWindow* peer = Win32WindowSystem::WindowOf(control);
    return peer ? peer->Handle() : nullptr;
}

void Win32Operator::FocusWindow(Control& control) {
    // Non-focusable controls and controls without a window are left alone.
    if (control.IsFocusable())
        if (HWND window = WindowOf(control))
            SetFocus(window);
}

void Win32Operator::Click(std::string_view address) {
    Control& c = Reach(address, "click");
    HWND window = WindowOf(c);
    switch (c.Kind()) {
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
        // Buttons, option buttons and check boxes react to BM_CLICK as they would to a real click.
        SendMessageW(window, BM_CLICK, 0, 0);
        return;
    default: {
        // A press and release in the middle of the window.
        RECT rect{};
        GetClientRect(window, &rect);
        // Example: a client area of 100 by 40 is pressed at 50, 20.
        const LPARAM middle = MAKELPARAM(rect.right / 2, rect.bottom / 2);
        const std::weak_ptr<void> life = c.Parent().LifeToken();
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        // The press handler may unload the form or drop its life token, so the release is sent
        // only if both still hold.
        if (!life.expired() && c.Parent().IsLoaded())
            SendMessageW(window, WM_LBUTTONUP, 0, middle);
        return;
    }
    }
}

void Win32Operator::DoubleClick(std::string_view address) {
    Control& c = Reach(address, "double-click");
    const auto life = c.Parent().LifeToken();
    Click(address);
    // The double-click message carries position 0, 0 rather than the click point.
    if (!life.expired() && c.Parent().IsLoaded())
        SendMessageW(WindowOf(c), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
}

void Win32Operator::Focus(std::string_view address) {
    Control& c = Reach(address, "focus");
    if (!c.IsFocusable())
        Refuse("focus", DescribeControl(c), "it does not take the focus");
    FocusWindow(c);
}

HWND Win32Operator::KeyTarget() const {
    // Keys go to the focused window of the active form, as the keyboard's do.
    Form& form = ActiveForm();
    HWND formWindow = Win32WindowSystem::WindowOf(form)->Handle();
    HWND target = GetFocus();
    // Focus outside the active form falls back to the form's ActiveControl, or to the form window
    // if there is none.
    if (!target || !IsChild(formWindow, target)) {
        ControlWindow* active =
            form.ActiveControl() ? Win32WindowSystem::WindowOf(*form.ActiveControl()) : nullptr;
        // InputHandle may differ from Handle, as for a combo whose typing goes to a child edit
        // window.
        target = active && active->Handle() ? active->InputHandle() : formWindow;
    }
    return target;
}

// One key stroke: the character that the key translates to goes to the window that took the key
// press, as TranslateMessage posts it, even when the press moved the focus or closed a form.
void Win32Operator::Stroke(int16_t keyCode, uint32_t character, int16_t shift) {
    HWND target = KeyTarget();
    HeldKeys held(shift);
    SendMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(static_cast<uint16_t>(keyCode)), 1);
    // Characters above U+FFFF go as a surrogate pair. Example: U+1F600 gives v 0xF600, then 0xD83D
    // and 0xDE00.
    if (character > 0xFFFF) {
        const auto v = character - 0x10000;
        // Each send checks IsWindow, because the key-down or the first unit may already have
        // destroyed the target.
        if (IsWindow(target))
            SendMessageW(target, WM_CHAR, 0xD800 + (v >> 10), 1);
        if (IsWindow(target))
            SendMessageW(target, WM_CHAR, 0xDC00 + (v & 0x3FF), 1);
    } else if (character != 0 && IsWindow(target)) {
        SendMessageW(target, WM_CHAR, character, 1);
    }
    if (IsWindow(target))
        SendMessageW(target, WM_KEYUP, static_cast<WPARAM>(static_cast<uint16_t>(keyCode)), 1);
}

void Win32Operator::SendChar(uint32_t character) {
    bool shifted = false;
    // KeyCodeOfChar reports through shifted whether Shift is needed, for example for capital
    // letters.
    const int16_t code = headless::KeyCodeOfChar(character, shifted);
    Stroke(code, character, shifted ? shift::Shift : 0);
}

void Win32Operator::Type(std::string_view address, std::string_view text) {
    Control& c = Reach(address, "type into");
    RefuseUntypable(c);
    FocusWindow(c);
    // Focus goes to the window that takes typing, which may be a child such as a combo's edit.
    if (ControlWindow* peer = Win32WindowSystem::WindowOf(c); peer && GetFocus() != peer->InputHandle())
        SetFocus(peer->InputHandle());
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t character = NextChar(text, pos);
        // Newline, tab and backspace become key presses so they take the control's key path rather
        // than WM_CHAR.
        if (character == '\n')
            Press(key::Return, 0);
        else if (character == '\t')
            Press(key::Tab, 0);
        else if (character == '\b')
            Press(key::Back, 0);
        else
            SendChar(character);
    }
}

void Win32Operator::Press(std::string_view keyName, int16_t shift) {
    Press(headless::KeyCodeByName(keyName), shift);
}

void Win32Operator::Press(int16_t keyCode, int16_t shift) {
    // The empty-name ReachableForm call runs before any message is sent, and its result is not
    // used.
    ReachableForm({});
    // AsciiOfKey supplies the character the key produces; 0 sends no WM_CHAR.
    Stroke(keyCode, static_cast<uint32_t>(headless::AsciiOfKey(keyCode)), shift);
}

void Win32Operator::Pick(std::string_view address, std::string_view text, bool extend) {
    const ControlAddress a = ParseControlAddress(address);
    // An address without an index is first tried with PickOption against the form. If an option
    // matches, its clickAddress is clicked and nothing else happens.
    if (a.Index < 0) {
        if (const auto option = PickOption(ReachableForm(a.Form), a, text)) {
            Click(option->clickAddress);
            return;
        }
    }
    Control& c = Reach(address, "pick from");
    HWND window = WindowOf(c);
    HWND form = Win32WindowSystem::WindowOf(c.Parent())->Handle();
    const auto life = c.Parent().LifeToken();
    switch (c.Kind()) {
    case ControlKind::ListView: {
        auto& lv = static_cast<ListView&>(c);
        ListItem* item = FindPickedRow(lv, text);
        if (!item)
            Refuse("pick", "\"" + std::string(text) + "\" in " + DescribeControl(c), "there is no such row");
        // Model rows count from 1 and the list view's rows from 0.
        const int row = item->Index() - 1;
        FocusWindow(c);
        if (life.expired())
            return;
        // What a click on the row does: the selection changes (LVN_ITEMCHANGED), then NM_CLICK.
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // An extending pick on an already selected row of a multi-select list deselects it, as a
        // Ctrl+click does.
        const bool deselect = extend && lv.MultiSelect() && item->Selected();
        state.state = deselect ? 0 : LVIS_SELECTED | LVIS_FOCUSED;
        // A plain pick, or any pick in a single-select list, first clears the selection of every
        // other row.
        if (!extend || !lv.MultiSelect()) {
            LVITEMW none{};
            none.stateMask = LVIS_SELECTED;
            for (int r = 0; r < lv.ItemCount(); ++r)
                if (r != row)
                    SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(r),
                                 reinterpret_cast<LPARAM>(&none));
        }
        SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        if (life.expired() || !c.Parent().IsLoaded())
            return;
        NMITEMACTIVATE click{};
        click.hdr = NMHDR{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), static_cast<UINT>(NM_CLICK)};
        click.iItem = row;
        // An extending pick is reported as a Ctrl+click.
        click.uKeyFlags = extend ? LVKF_CONTROL : 0;
        SendMessageW(form, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
        return;
    }
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(c);
        const int32_t index = FindPickedEntry(combo, text);
        if (index < 0)
            Refuse("pick", "\"" + std::string(text) + "\" in " + DescribeControl(c), "there is no such item");
        FocusWindow(c);
        if (life.expired())
            return;
        // The selection is set with CB_SETCURSEL, and CBN_SELCHANGE is then sent to the form as
        // the combo's own notification.
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(window));
        return;
    }
    case ControlKind::TabStrip: {
        auto& tabs = static_cast<TabStrip&>(c);
        Tab* tab = FindPickedTab(tabs, text);
        if (!tab)
            Refuse("pick", "\"" + std::string(text) + "\" in " + DescribeControl(c), "there is no such tab");
        FocusWindow(c);
        if (life.expired())
            return;
        // What a click on the tab does: TCN_SELCHANGING (which may refuse), the change, TCN_SELCHANGE.
        NMHDR header{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), static_cast<UINT>(TCN_SELCHANGING)};
        // A nonzero answer to TCN_SELCHANGING keeps the current tab and stops here.
        if (SendMessageW(form, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0)
            return;
        // Model tabs count from 1 and the tab control's from 0.
        SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(tab->Index() - 1), 0);
        header.code = static_cast<UINT>(TCN_SELCHANGE);
        SendMessageW(form, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
        return;
    }
    default:
        Refuse("pick from", DescribeControl(c), std::string("it is a ") + KindName(c.Kind()));
    }
}

void Win32Operator::DoubleClickRow(std::string_view listView, std::string_view text) {
    Control& c = Reach(listView, "double-click");
    // Checks the control is a list view before any row is picked.
    As<ListView>(c, "double-click a row of");
    const auto life = c.Parent().LifeToken();
    Pick(listView, text);
    if (!life.expired() && c.Parent().IsLoaded())
        SendMessageW(WindowOf(c), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
}

void Win32Operator::Toggle(std::string_view address) {
    Control& c = Reach(address, "toggle");
    As<CheckBox>(c, "toggle");
    Click(address);
}

void Win32Operator::ClickToolbarButton(std::string_view address, std::string_view buttonKey) {
    auto& toolbar = As<Toolbar>(Reach(address, "press a button of"), "press a button of");
    ToolbarButton& button = toolbar.Button(buttonKey);
    const std::string what = "button \"" + std::string(buttonKey) + "\" of " + DescribeControl(toolbar);
    HWND window = WindowOf(toolbar);
    // The same id formula as ToolbarWindow::WriteItems, so the command maps back to this button.
    const int id = ToolbarWindow::FirstButtonId + button.Index() - 1;
    // A button must be visible and enabled both in the model and in the toolbar window.
    if (!button.Visible() || SendMessageW(window, TB_ISBUTTONHIDDEN, static_cast<WPARAM>(id), 0))
        Refuse("press", what, "it is invisible");
    if (!button.Enabled() || !SendMessageW(window, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0))
        Refuse("press", what, "it is disabled");
    // A released toolbar button tells its parent through WM_COMMAND with the button's command id.
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(window));
}

void Win32Operator::Scroll(std::string_view address, int16_t value) {
    auto& bar = As<VScrollBar>(Reach(address, "scroll"), "scroll");
    FocusWindow(bar);
    HWND window = WindowOf(bar);
    // When Min is above Max, the value is mirrored: Min 100, Max 0 and value 30 give position 70.
    const int position = bar.Min() <= bar.Max() ? value : bar.Min() + bar.Max() - value;
    const auto life = bar.Parent().LifeToken();
    // Dragging the thumb: positions while it moves, the final one when it is let go.
    SendMessageW(GetParent(window), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position),
                 reinterpret_cast<LPARAM>(window));
    if (!life.expired() && bar.Parent().IsLoaded())
        SendMessageW(GetParent(window), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
                     reinterpret_cast<LPARAM>(window));
}

void Win32Operator::CloseBox(std::string_view formName) {
    Form& form = ReachableForm(formName);
    HWND window = Win32WindowSystem::WindowOf(form)->Handle();
    // Without WS_SYSMENU the form shows no close box, so a close is refused.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) == 0)
        Refuse("close", form.Name(), "it has no close box");
    SendMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace tolvane::forms::win32
