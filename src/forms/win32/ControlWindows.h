#pragma once

#include "forms/win32/Bitmaps.h"
#include "forms/win32/ControlWindow.h"

// The windows of the control kinds: each writes its kind's properties and reads its kind's
// notifications. Created through ControlWindow::Make.
namespace tolvane::forms::win32 {

// Label: a static text that reports clicks.
class LabelWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnCommand(WORD id, WORD code) override;

private:
    WindowClass Class() const override;
    void WriteText() override;
    void WriteStyle() override;
};

// PictureBox and Image: a static bitmap; a picture box also holds other controls.
class PictureWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnCommand(WORD id, WORD code) override;

private:
    WindowClass Class() const override;
    void WriteValue() override;

    OwnedBitmap mBitmap;
};

// CommandButton, OptionButton and CheckBox: a button that reports clicks.
class ButtonWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnCommand(WORD id, WORD code) override;

protected:
    void WriteText() override;
    bool OwnsDoubleClick() const override { return true; }
};

class CommandButtonWindow final : public ButtonWindow {
public:
    using ButtonWindow::ButtonWindow;

private:
    WindowClass Class() const override;
    void WriteStyle() override;
};

class OptionButtonWindow final : public ButtonWindow {
public:
    using ButtonWindow::ButtonWindow;

private:
    WindowClass Class() const override;
    void WriteValue() override;
};

class CheckBoxWindow final : public ButtonWindow {
public:
    using ButtonWindow::ButtonWindow;

private:
    WindowClass Class() const override;
    void WriteValue() override;
};

// Frame: a group box that holds other controls and paints its inside.
class FrameWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

private:
    WindowClass Class() const override;
    void WriteText() override;
    bool EraseBackground(HWND window, HDC dc) override;
};

// TextBox: an edit control; characters and the caret are counted as the forms runtime counts them.
class TextBoxWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnCommand(WORD id, WORD code) override;

private:
    WindowClass Class() const override;
    void WriteText() override;
    void WriteSelection() override;
    void WriteStyle() override;
};

// ComboBox: a drop-down list, with an edit to type into unless it is a list only.
class ComboBoxWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnCommand(WORD id, WORD code) override;

private:
    WindowClass Class() const override;
    void WriteText() override;
    void WriteItems() override;
    void WriteSelection() override;
    HWND FindInputWindow() const override;
    int ExtraHeight() const override;
};

// ListView: a report view with columns, small icons and single or multiple selection.
class ListViewWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    LRESULT OnNotify(const NMHDR& header) override;

private:
    WindowClass Class() const override;
    void Created() override;
    void WriteItems() override;
    void WriteSelection() override;
    void WriteStyle() override;
    void WriteColors() override;
    bool OwnsDoubleClick() const override { return true; }
    void InputBegins() override { mChangedRow = -1; }

    ImageListCache mImages;
    int mChangedRow = -1; // the row whose selection the last change notification reported
};

// Toolbar: buttons with pictures and tooltips that wrap into rows where the toolbar is narrow.
class ToolbarWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    // Command id of a toolbar's first button.
    static constexpr int FirstButtonId = 1000;

    void OnCommand(WORD id, WORD code) override;
    HWND ToolTips() const noexcept override;
    std::wstring ToolTipOf(UINT_PTR commandId) const override;

private:
    WindowClass Class() const override;
    void Created() override;
    void WriteItems() override;

    ImageListCache mImages;
};

// TabStrip: the tabs; the control decides whether a tab change happens (BeforeClick).
class TabStripWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    LRESULT OnNotify(const NMHDR& header) override;

private:
    WindowClass Class() const override;
    void WriteItems() override;
    void WriteSelection() override;
};

// VScrollBar: positions run top to bottom; a bar whose Min exceeds Max runs the other way.
class ScrollBarWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnScroll(WORD code, int position) override;

private:
    WindowClass Class() const override;
    void WriteValue() override;
};

// Timers and image lists have no window.
class WindowlessControl final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
};

} // namespace tolvane::forms::win32
