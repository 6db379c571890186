/*
 * Builds a native toolbar from a Toolbar model and routes button commands and tooltip requests
 * back to that model. WriteItems clears the toolbar and re-adds every button. It gives model
 * button b, counted from 1, the command id FirstButtonId + b - 1. OnCommand and ToolTipOf reverse
 * that formula, so all three must keep it the same. Created must run before WriteItems, because
 * the toolbar needs the TBBUTTON size before any button is added.
 */
#include "forms/Controls.h"
#include "forms/win32/ControlWindows.h"
#include "forms/win32/Dpi.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

ControlWindow::WindowClass ToolbarWindow::Class() const {
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep the toolbar from resizing or placing itself, so its
    // bounds stay where they are set.
    return ClassOf(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE | CCS_NODIVIDER |
                                          CCS_NORESIZE | CCS_NOPARENTALIGN);
}

void ToolbarWindow::Created() {
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
}

void ToolbarWindow::WriteItems() {
    HWND window = Handle();
    const auto& toolbar = static_cast<Toolbar&>(mControl);
    // Deleting at index 0 returns zero once no button is left, which ends the loop.
    while (SendMessageW(window, TB_DELETEBUTTON, 0, 0))
        continue;
    SendMessageW(window, TB_SETIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(mImages.Of(toolbar.Parent(), toolbar.ImageList(),
                                                     ForDpi(SmallIconPixels, Owner().Dpi()))));
    for (int32_t b = 1; b <= toolbar.ButtonCount(); ++b) {
        const ToolbarButton& button = toolbar.Button(b);
        std::wstring caption = platform::win32::ToWide(button.Caption());
        TBBUTTON entry{};
        const int image = ImageIndex(toolbar.Parent(), toolbar.ImageList(), button.Image());
        // A button without a matching image gets I_IMAGENONE rather than a negative index.
        entry.iBitmap = image >= 0 ? image : I_IMAGENONE;
        entry.idCommand = FirstButtonId + b - 1;
        entry.fsState = static_cast<BYTE>((button.Enabled() ? TBSTATE_ENABLED : 0) |
                                          (button.Visible() ? 0 : TBSTATE_HIDDEN));
        entry.fsStyle = BTNS_BUTTON;
        // The caption buffer only has to outlive the synchronous TB_ADDBUTTONSW call. -1 means the
        // button has no text.
        entry.iString = caption.empty() ? -1 : reinterpret_cast<INT_PTR>(caption.c_str());
        SendMessageW(window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&entry));
    }
    // The model's button size is converted to pixels by the owner form.
    SendMessageW(window, TB_SETBUTTONSIZE, 0,
                 MAKELPARAM(Owner().Pixels(toolbar.ButtonWidth()), Owner().Pixels(toolbar.ButtonHeight())));
}

void ToolbarWindow::OnCommand(WORD id, WORD) {
    auto& toolbar = static_cast<Toolbar&>(mControl);
    // Example: id FirstButtonId + 2 gives index 3. Ids outside 1..ButtonCount are ignored.
    const int32_t index = id - FirstButtonId + 1;
    if (index >= 1 && index <= toolbar.ButtonCount())
        toolbar.OnButtonClick(toolbar.Button(index));
}

HWND ToolbarWindow::ToolTips() const noexcept {
    return reinterpret_cast<HWND>(SendMessageW(Handle(), TB_GETTOOLTIPS, 0, 0));
}

std::wstring ToolbarWindow::ToolTipOf(UINT_PTR commandId) const {
    const auto& toolbar = static_cast<const Toolbar&>(mControl);
    const auto index = static_cast<int32_t>(commandId) - FirstButtonId + 1;
    // An id that maps to no button gives an empty tooltip.
    if (index < 1 || index > toolbar.ButtonCount())
        return {};
    return platform::win32::ToWide(toolbar.Button(index).ToolTipText());
}

} // namespace tolvane::forms::win32
