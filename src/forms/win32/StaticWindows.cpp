/*
 * Builds the windows of labels, images, picture boxes and frames from the system STATIC and BUTTON
 * classes. Each takes its style from the model, SS_NOTIFY lets clicks arrive as STN_CLICKED and
 * become OnClick, and a frame fills its own inside because the group box does not.
 */
#include "forms/Controls.h"
#include "forms/PictureFiles.h"
#include "forms/win32/ControlWindows.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"

namespace tolvane::forms::win32 {

namespace {
DWORD LabelStyle(const Label& label) {
    // SS_NOPREFIX shows '&' literally; SS_NOTIFY is needed for STN_CLICKED.
    DWORD style = SS_NOPREFIX | SS_NOTIFY;
    if (label.Alignment() == align::Center)
        style |= SS_CENTER;
    else if (label.Alignment() == align::Right)
        style |= SS_RIGHT;
    else
        style |= label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
    return style | (label.BorderStyle() == border::FixedSingle ? WS_BORDER : 0);
}
} // namespace

ControlWindow::WindowClass LabelWindow::Class() const {
    return ClassOf(L"STATIC", static_cast<long>(LabelStyle(static_cast<Label&>(mControl))));
}

void LabelWindow::WriteText() {
    SetTextIfDiffers(mControl.DisplayText());
}

void LabelWindow::WriteStyle() {
    HWND window = Handle();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    // Only the child, visible and disabled bits survive; everything else comes from the label
    // again.
    const DWORD kept = style & (WS_CHILD | WS_VISIBLE | WS_DISABLED);
    SetWindowLongPtrW(window, GWL_STYLE,
                      static_cast<LONG_PTR>(kept | LabelStyle(static_cast<Label&>(mControl))));
    // SWP_FRAMECHANGED redraws the border, and the invalidation repaints the text in its new
    // alignment.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    InvalidateRect(window, nullptr, TRUE);
}

void LabelWindow::OnCommand(WORD, WORD code) {
    if (code == STN_CLICKED)
        mControl.OnClick();
}

ControlWindow::WindowClass PictureWindow::Class() const {
    // An Image centres its bitmap; a picture box holds controls, so it clips its siblings and may
    // get a border.
    if (mControl.Kind() == ControlKind::Image)
        return ClassOf(L"STATIC", SS_NOTIFY | SS_BITMAP | SS_CENTERIMAGE);
    return ClassOf(L"STATIC",
                   SS_NOTIFY | SS_BITMAP | WS_CLIPSIBLINGS | (mControl.BorderStyle() ? WS_BORDER : 0));
}

void PictureWindow::WriteValue() {
    const std::string& picture = mControl.Kind() == ControlKind::Image
                                     ? static_cast<Image&>(mControl).Picture()
                                     : static_cast<PictureBox&>(mControl).Picture();
    // The picture is loaded at the form's DPI on the button-face colour; mBitmap keeps it, as
    // STM_SETIMAGE does not take ownership.
    mBitmap = LoadPicture(PictureFilePath(picture), GetSysColor(COLOR_BTNFACE), Owner().Dpi());
    SendMessageW(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mBitmap.get()));
}

void PictureWindow::OnCommand(WORD, WORD code) {
    if (code == STN_CLICKED)
        mControl.OnClick();
}

ControlWindow::WindowClass FrameWindow::Class() const {
    return ClassOf(L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS);
}

void FrameWindow::WriteText() {
    SetTextIfDiffers(mControl.DisplayText());
}

// A group box paints only its border and caption; the form clips its children, so nothing else would
// paint the inside of a frame.
bool FrameWindow::EraseBackground(HWND window, HDC dc) {
    RECT rect;
    GetClientRect(window, &rect);
    // The brush comes from the shared Gdi cache, which owns it.
    FillRect(dc, &rect, Owner().System().Graphics().BrushOf(mControl.BackColor()));
    return true;
}

} // namespace tolvane::forms::win32
