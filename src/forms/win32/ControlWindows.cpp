/*
 * Maps each control kind to its window type and then creates the window. Some kinds share a type:
 * picture boxes and images share one, and timers and image lists get a type without a class name
 * and so no child window.
 */
#include "forms/win32/ControlWindows.h"

#include "forms/Control.h"

namespace tolvane::forms::win32 {

namespace {
// A one-line helper that keeps each case of the switch to a single short call.
template <class Window> std::unique_ptr<ControlWindow> Of(FormWindow& form, Control& control) {
    return std::make_unique<Window>(form, control);
}
} // namespace

std::unique_ptr<ControlWindow> ControlWindow::Make(FormWindow& form, Control& control) {
    std::unique_ptr<ControlWindow> window;
    switch (control.Kind()) {
    case ControlKind::Label:
        window = Of<LabelWindow>(form, control);
        break;
    case ControlKind::PictureBox:
    case ControlKind::Image:
        window = Of<PictureWindow>(form, control);
        break;
    case ControlKind::CommandButton:
        window = Of<CommandButtonWindow>(form, control);
        break;
    case ControlKind::OptionButton:
        window = Of<OptionButtonWindow>(form, control);
        break;
    case ControlKind::CheckBox:
        window = Of<CheckBoxWindow>(form, control);
        break;
    case ControlKind::Frame:
        window = Of<FrameWindow>(form, control);
        break;
    case ControlKind::TextBox:
        window = Of<TextBoxWindow>(form, control);
        break;
    case ControlKind::ComboBox:
        window = Of<ComboBoxWindow>(form, control);
        break;
    case ControlKind::ListView:
        window = Of<ListViewWindow>(form, control);
        break;
    case ControlKind::Toolbar:
        window = Of<ToolbarWindow>(form, control);
        break;
    case ControlKind::TabStrip:
        window = Of<TabStripWindow>(form, control);
        break;
    case ControlKind::VScrollBar:
        window = Of<ScrollBarWindow>(form, control);
        break;
    case ControlKind::Timer:
    case ControlKind::ImageList:
        window = Of<WindowlessControl>(form, control);
        break;
    }
    // Create runs here, not in the constructor, because Class, Created and the Write hooks are
    // virtual. They reach the kind's overrides only once that object is fully built.
    window->Create();
    return window;
}

} // namespace tolvane::forms::win32
