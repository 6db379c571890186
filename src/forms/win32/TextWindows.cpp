/*
 * Mirrors TextBox and ComboBox models onto native EDIT and COMBOBOX windows and carries user edits
 * back. Class picks the window class and styles from the model. The Write methods push text,
 * selection, items and style into the window, and they compare with what the window already shows
 * before changing it. OnCommand goes the other way, turning change notifications into model
 * setters, and ignores them while Pushing() is true. The model counts selection positions in
 * characters, so they are converted to and from UTF-16 units at the window.
 */
#include "forms/Controls.h"
#include "forms/win32/ControlWindows.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

namespace {
constexpr int ComboDropHeight = 200; // pixels of the dropped list below a combo box
} // namespace

ControlWindow::WindowClass TextBoxWindow::Class() const {
    const auto& box = static_cast<TextBox&>(mControl);
    // The password style is added only when the model has a password character; WriteStyle sets
    // which character is shown.
    long style = WS_TABSTOP | ES_AUTOHSCROLL | (box.PasswordChar().empty() ? 0 : ES_PASSWORD);
    // A multi-line box also scrolls vertically and takes Return as text; a single-line box scrolls
    // only sideways.
    if (box.MultiLine())
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
    return ClassOf(L"EDIT", style, box.BorderStyle() == border::FixedSingle ? WS_EX_CLIENTEDGE : 0);
}

void TextBoxWindow::WriteText() {
    SetTextIfDiffers(static_cast<TextBox&>(mControl).Text());
    // The selection is laid on after the text, so its positions are measured against the new
    // content.
    ApplySelection();
}

void TextBoxWindow::WriteSelection() {
    const auto& box = static_cast<TextBox&>(mControl);
    // Positions are converted against the text the window holds now. Example: if the window holds
    // one surrogate pair followed by "ab", SelStart 1 and SelLength 1 give units 2 and 3.
    const std::wstring text = TextOf(Handle());
    const int start = platform::win32::UnitsOfChars(text, box.SelStart());
    const int end = platform::win32::UnitsOfChars(text, box.SelStart() + box.SelLength());
    DWORD current = 0;
    DWORD currentEnd = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&current),
                 reinterpret_cast<LPARAM>(&currentEnd));
    // EM_SETSEL is sent only when the window's selection differs, so an unchanged model sends
    // nothing.
    if (static_cast<int>(current) != start || static_cast<int>(currentEnd) != end)
        SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), end);
}

void TextBoxWindow::WriteStyle() {
    const auto& box = static_cast<TextBox&>(mControl);
    SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(box.MaxLength()), 0);
    SendMessageW(Handle(), EM_SETREADONLY, box.Locked(), 0);
    const std::wstring password = platform::win32::ToWide(box.PasswordChar());
    // Only the first UTF-16 unit of the password character is used. An empty one passes 0, which
    // shows the text unmasked.
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, password.empty() ? 0 : password.front(), 0);
}

void TextBoxWindow::OnCommand(WORD, WORD code) {
    // Only text changes are reported, and none while Pushing() is true.
    if (code != EN_CHANGE || Pushing())
        return;
    auto& box = static_cast<TextBox&>(mControl);
    // This is taken before SetText because handlers run by SetText may destroy this window or
    // unload the form. In either case the method stops before Handle() is used again.
    const std::weak_ptr<int> alive = Alive();
    const std::wstring text = TextOf(Handle());
    box.SetText(platform::win32::ToUtf8(text));
    if (alive.expired() || !box.Parent().IsLoaded())
        return;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The window reports both ends in units. Both are converted to characters, so the length is in
    // characters too.
    box.SetSelStart(platform::win32::CharsOfUnits(text, static_cast<int>(start)));
    box.SetSelLength(platform::win32::CharsOfUnits(text, static_cast<int>(end)) -
                     platform::win32::CharsOfUnits(text, static_cast<int>(start)));
}

ControlWindow::WindowClass ComboBoxWindow::Class() const {
    return ClassOf(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                                    (static_cast<ComboBox&>(mControl).Style() == combostyle::DropDownList
                                         ? CBS_DROPDOWNLIST
                                         : CBS_DROPDOWN));
}

HWND ComboBoxWindow::FindInputWindow() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // When the item window is the combo itself, as for a drop-down list, no separate input window
    // is returned.
    if (GetComboBoxInfo(Handle(), &info) && info.hwndItem && info.hwndItem != Handle())
        return info.hwndItem;
    return nullptr;
}

int ComboBoxWindow::ExtraHeight() const {
    return ComboDropHeight;
}

void ComboBoxWindow::WriteText() {
    const auto& combo = static_cast<ComboBox&>(mControl);
    // A drop-down list has no editable text, so only the DropDownCombo style writes text.
    if (combo.Style() == combostyle::DropDownCombo)
        SetTextIfDiffers(combo.Text());
}

void ComboBoxWindow::WriteItems() {
    const auto& combo = static_cast<ComboBox&>(mControl);
    // The list is rebuilt from scratch. Without CBS_SORT each string is appended, so window
    // indices match the model's list order.
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < combo.ListCount(); ++i)
        SendMessageW(Handle(), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::win32::ToWide(combo.List(i)).c_str()));
}

void ComboBoxWindow::WriteSelection() {
    const auto& combo = static_cast<ComboBox&>(mControl);
    // CB_SETCURSEL is sent only on a difference. Choosing an entry replaces the edit text, so a
    // DropDownCombo writes the model's text back afterwards.
    if (SendMessageW(Handle(), CB_GETCURSEL, 0, 0) != combo.ListIndex()) {
        SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(combo.ListIndex()), 0);
        if (combo.Style() == combostyle::DropDownCombo)
            SetTextIfDiffers(combo.Text());
    }
}

void ComboBoxWindow::OnCommand(WORD, WORD code) {
    if (Pushing())
        return;
    auto& combo = static_cast<ComboBox&>(mControl);
    // A selection change updates the index and an edit change updates the text; other
    // notifications are ignored.
    if (code == CBN_SELCHANGE)
        combo.SetListIndex(static_cast<int32_t>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)));
    else if (code == CBN_EDITCHANGE)
        combo.SetText(platform::win32::ToUtf8(TextOf(Handle())));
}

} // namespace tolvane::forms::win32
