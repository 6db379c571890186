/*
 * Runs the tab strip and vertical scroll bar windows. Tabs are rewritten whole from the control's
 * one-based list into the zero-based Win32 tab control. A tab the operator picks is offered to the
 * control, which may refuse it; the window then returns to the control's selection. Scroll
 * positions are mirrored for a reversed bar both when written and when read back, so the control
 * always sees its own value.
 */
#include <algorithm>

#include "forms/Controls.h"
#include "forms/win32/ControlWindows.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

namespace {
// Scroll bar positions run top to bottom; a bar whose Min exceeds Max runs the other way.
int BarPosition(const VScrollBar& bar, int value) {
    // Mirrors a value within the range. For example, with Min 100 and Max 0, value 30 becomes
    // position 70, and position 70 reads back as 30.
    return bar.Min() <= bar.Max() ? value : bar.Min() + bar.Max() - value;
}
} // namespace

ControlWindow::WindowClass TabStripWindow::Class() const {
    return ClassOf(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS);
}

void TabStripWindow::WriteItems() {
    const auto& tabs = static_cast<TabStrip&>(mControl);
    // Deleting and reinserting every tab keeps the window's order the same as the control's,
    // whatever changed.
    SendMessageW(Handle(), TCM_DELETEALLITEMS, 0, 0);
    for (int32_t t = 1; t <= tabs.TabCount(); ++t) {
        std::wstring text = platform::win32::ToWide(tabs.GetTab(t).Caption());
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = text.data();
        SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(t - 1), reinterpret_cast<LPARAM>(&tab));
    }
}

void TabStripWindow::WriteSelection() {
    const auto& tabs = static_cast<TabStrip&>(mControl);
    // Control tabs count from 1 and window tabs from 0. When no tab is selected, the result is -1,
    // which clears the window's selection.
    const int wanted = tabs.SelectedItem() ? tabs.SelectedItem()->Index() - 1 : -1;
    if (SendMessageW(Handle(), TCM_GETCURSEL, 0, 0) != wanted)
        SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(wanted), 0);
}

LRESULT TabStripWindow::OnNotify(const NMHDR& header) {
    // Selection changes caused by this window's own writes are not reported back to the control.
    if (header.code != TCN_SELCHANGE || Pushing())
        return 0;
    auto& tabs = static_cast<TabStrip&>(mControl);
    const auto chosen = static_cast<int32_t>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
    // Taken before the control runs its handlers, which may unload the form and destroy this
    // window.
    const std::weak_ptr<int> alive = Alive();
    // The tab strip has changed already; the control decides (BeforeClick may refuse) and the window
    // follows it.
    if (chosen >= 0 && chosen < tabs.TabCount() && !tabs.SetSelectedItem(tabs.GetTab(chosen + 1)) &&
        !alive.expired())
        ApplySelection();
    return 0;
}

ControlWindow::WindowClass ScrollBarWindow::Class() const {
    return ClassOf(L"SCROLLBAR", WS_TABSTOP | SBS_VERT);
}

void ScrollBarWindow::WriteValue() {
    const auto& bar = static_cast<VScrollBar&>(mControl);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    // The Win32 range must run from low to high, so a reversed bar's bounds are swapped and its
    // position mirrored.
    info.nMin = std::min(bar.Min(), bar.Max());
    info.nMax = std::max(bar.Min(), bar.Max());
    info.nPos = BarPosition(bar, bar.Value());
    SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
}

void ScrollBarWindow::OnScroll(WORD code, int position) {
    auto& bar = static_cast<VScrollBar&>(mControl);
    const int direction = bar.Min() <= bar.Max() ? 1 : -1;
    switch (code) {
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Thumb positions arrive in window order and are mirrored back to the control's value
        // before the control sees them.
        bar.OnScroll(static_cast<int16_t>(BarPosition(bar, position)));
        break;
    case SB_LINEUP:
    case SB_LINEDOWN:
        bar.Step((code == SB_LINEUP ? -1 : 1) * bar.SmallChange() * direction * direction);
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        bar.Step((code == SB_PAGEUP ? -1 : 1) * bar.LargeChange());
        break;
    case SB_TOP:
        // SB_TOP gives Min and SB_BOTTOM gives Max, which sit at the top and bottom in either
        // direction. For example, with Min 100 and Max 0, value 100 is drawn at position 0, the
        // top.
        bar.SetValue(bar.Min());
        break;
    case SB_BOTTOM:
        bar.SetValue(bar.Max());
        break;
    default:
        break;
    }
}

} // namespace tolvane::forms::win32
