/*
 * Gives the three button kinds their window styles and pushes their caption, default state and
 * check marks into their windows. A click notification becomes the control's OnClick, whether it
 * comes from the mouse or is sent for Enter and Escape by ControlWindow::ClickButton.
 */
#include "forms/Controls.h"
#include "forms/win32/ControlWindows.h"

namespace tolvane::forms::win32 {

namespace {
// WS_GROUP goes on the first option of a group, so the dialog manager's arrow keys and the
// automatic unchecking of the other options stay inside that group. An empty group has no first
// option.
bool FirstOfGroup(const OptionButton& option) {
    const auto group = option.Group();
    return !group.empty() && group.front() == &option;
}

// Used both at creation and for BM_SETSTYLE, so a later change of Default yields the same style as
// a newly created button.
long PushButtonStyle(const CommandButton& button) {
    // Captions wrap, and a line break starts a new line (the keyboard's two-character keys).
    return BS_MULTILINE | (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}
} // namespace

void ButtonWindow::WriteText() {
    SetTextIfDiffers(mControl.DisplayText());
}

void ButtonWindow::OnCommand(WORD, WORD code) {
    if (code == BN_CLICKED)
        mControl.OnClick();
}

ControlWindow::WindowClass CommandButtonWindow::Class() const {
    return ClassOf(L"BUTTON", WS_TABSTOP | PushButtonStyle(static_cast<CommandButton&>(mControl)));
}

// With TRUE the button redraws at once, so a change of Default shows its heavier border
// immediately.
void CommandButtonWindow::WriteStyle() {
    SendMessageW(Handle(), BM_SETSTYLE,
                 static_cast<WPARAM>(PushButtonStyle(static_cast<CommandButton&>(mControl))), TRUE);
}

ControlWindow::WindowClass OptionButtonWindow::Class() const {
    return ClassOf(L"BUTTON", WS_TABSTOP | BS_AUTORADIOBUTTON |
                                  (FirstOfGroup(static_cast<OptionButton&>(mControl)) ? WS_GROUP : 0));
}

// BS_AUTORADIOBUTTON lets the window move the check mark within its group by itself; this write
// makes the window match the control's Value.
void OptionButtonWindow::WriteValue() {
    SendMessageW(Handle(), BM_SETCHECK,
                 static_cast<OptionButton&>(mControl).Value() ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Not an automatic box: the control's Value (with its grayed state) decides the check mark.
ControlWindow::WindowClass CheckBoxWindow::Class() const {
    return ClassOf(L"BUTTON", WS_TABSTOP | BS_3STATE);
}

void CheckBoxWindow::WriteValue() {
    // Checked and Grayed map to their own states. Any other value, Unchecked included, clears the
    // mark.
    const int16_t value = static_cast<CheckBox&>(mControl).Value();
    SendMessageW(Handle(), BM_SETCHECK,
                 value == check::Checked  ? BST_CHECKED
                 : value == check::Grayed ? BST_INDETERMINATE
                                          : BST_UNCHECKED,
                 0);
}

} // namespace tolvane::forms::win32
