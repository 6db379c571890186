/*
 * Mirrors a ListView model into a report-mode list-view control and turns the control's
 * notifications back into model events. The Write methods push colours, styles, columns, rows and
 * selection one way, converting the model's 1-based indexes to the control's 0-based ones, and
 * WriteItems rebuilds everything from scratch. OnNotify reacts to selection changes and clicks,
 * with mChangedRow linking a selection change to the NM_CLICK that follows it, so one click raises
 * one item event.
 */
#include "forms/Controls.h"
#include "forms/InputObserver.h"
#include "forms/win32/ControlWindows.h"
#include "forms/win32/Dpi.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32WindowSystem.h"
#include "platform/win32/WideText.h"

namespace tolvane::forms::win32 {

ControlWindow::WindowClass ListViewWindow::Class() const {
    // LVS_SHAREIMAGELISTS keeps the control from destroying the image list, which stays with
    // mImages.
    return ClassOf(WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                   WS_EX_CLIENTEDGE);
}

void ListViewWindow::Created() {
    SendMessageW(Handle(), CCM_SETVERSION, 5, 0);
}

void ListViewWindow::WriteColors() {
    const COLORREF back = Gdi::ColorOf(mControl.BackColor());
    SendMessageW(Handle(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    // The text background matches the control's, so no differently coloured band shows behind the
    // text.
    SendMessageW(Handle(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
    SendMessageW(Handle(), LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(Gdi::ColorOf(mControl.ForeColor())));
}

void ListViewWindow::WriteStyle() {
    const auto& lv = static_cast<ListView&>(mControl);
    auto style =
        static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)) & ~(LVS_SINGLESEL | LVS_NOCOLUMNHEADER);
    style |= (lv.MultiSelect() ? 0 : LVS_SINGLESEL) | (lv.HideColumnHeaders() ? LVS_NOCOLUMNHEADER : 0);
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(style));
    // The wParam mask limits the change to these two extended styles and leaves the others as they
    // are.
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 (lv.FullRowSelect() ? LVS_EX_FULLROWSELECT : 0) | (lv.GridLines() ? LVS_EX_GRIDLINES : 0));
}

void ListViewWindow::WriteItems() {
    HWND window = Handle();
    auto& lv = static_cast<ListView&>(mControl);
    SendMessageW(window, LVM_DELETEALLITEMS, 0, 0);
    // Deleting column 0 until that fails removes every column, however many there are.
    while (SendMessageW(window, LVM_DELETECOLUMN, 0, 0))
        continue;
    for (int32_t c = 1; c <= lv.ColumnCount(); ++c) {
        const ColumnHeader& header = lv.Column(c);
        std::wstring text = platform::win32::ToWide(header.Text);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = header.Alignment == align::Right    ? LVCFMT_RIGHT
                     : header.Alignment == align::Center ? LVCFMT_CENTER
                                                         : LVCFMT_LEFT;
        // Column widths are in twips, converted at the form's DPI.
        column.cx = Owner().Pixels(header.Width);
        column.pszText = text.data();
        SendMessageW(window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c - 1),
                     reinterpret_cast<LPARAM>(&column));
    }
    SendMessageW(window, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(
                     mImages.Of(lv.Parent(), lv.SmallIcons(), ForDpi(SmallIconPixels, Owner().Dpi()))));
    for (int32_t r = 1; r <= lv.ItemCount(); ++r) {
        const ListItem& item = lv.Item(r);
        std::wstring text = platform::win32::ToWide(item.Text());
        LVITEMW row{};
        row.mask = LVIF_TEXT | LVIF_IMAGE;
        row.iItem = r - 1;
        row.iImage = ImageIndex(lv.Parent(), lv.SmallIcons(), item.SmallIcon());
        row.pszText = text.data();
        SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
        // Column 0 shows the item text, so sub-items fill columns 1 to ColumnCount - 1; with three
        // columns, SubItem(1) and SubItem(2).
        for (int32_t s = 1; s < lv.ColumnCount(); ++s) {
            std::wstring sub = platform::win32::ToWide(item.SubItem(s));
            LVITEMW cell{};
            cell.iSubItem = s;
            cell.pszText = sub.data();
            SendMessageW(window, LVM_SETITEMTEXTW, static_cast<WPARAM>(r - 1),
                         reinterpret_cast<LPARAM>(&cell));
        }
    }
}

void ListViewWindow::WriteSelection() {
    const auto& lv = static_cast<ListView&>(mControl);
    for (int32_t r = 1; r <= lv.ItemCount(); ++r) {
        const ListItem& item = lv.Item(r);
        // The model's SelectedItem gets the focus mark; only rows whose state differs are changed.
        const UINT wanted =
            (item.Selected() ? LVIS_SELECTED : 0) | (lv.SelectedItem() == &item ? LVIS_FOCUSED : 0);
        const auto state = static_cast<UINT>(SendMessageW(
            Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(r - 1), LVIS_SELECTED | LVIS_FOCUSED));
        if (state != wanted) {
            LVITEMW change{};
            change.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            change.state = wanted;
            SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(r - 1),
                         reinterpret_cast<LPARAM>(&change));
        }
    }
}

LRESULT ListViewWindow::OnNotify(const NMHDR& header) {
    auto& lv = static_cast<ListView&>(mControl);
    // Changes reported while Pushing() holds are not turned into model events. An iItem below 0
    // concerns all items, and only state changes count.
    if (header.code == LVN_ITEMCHANGED && !Pushing()) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (change.iItem < 0 || !(change.uChanged & LVIF_STATE))
            return 0;
        const bool was = (change.uOldState & LVIS_SELECTED) != 0;
        const bool is = (change.uNewState & LVIS_SELECTED) != 0;
        ListItem& item = lv.Item(change.iItem + 1);
        if (is && !was) {
            // The person chose the row (by mouse or keys): the headless operator's pick.
            const InputNotice notice({InputKind::ItemClick, &lv.Parent(), &lv, 0, item.Text()});
            mChangedRow = change.iItem;
            if (lv.MultiSelect())
                item.SetSelected(true);
            else
                lv.SetSelectedItem(&item);
            lv.ItemClick(item);
        } else if (was && !is && lv.MultiSelect()) {
            item.SetSelected(false);
        }
    } else if (header.code == NM_CLICK) {
        const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
        // Read and reset, so the marker pairs only with the next click.
        const int changed = mChangedRow;
        mChangedRow = -1;
        // Clicking unselected row 2 first raises LVN_ITEMCHANGED, which sets mChangedRow to 2 and
        // raises ItemClick, so this click raises only OnClick; clicking row 2 while already
        // selected leaves mChangedRow at -1, so it becomes an item click here. A click on no row
        // passes nullptr.
        if (click.iItem < 0) {
            lv.OnItemClick(nullptr);
        } else if (changed != click.iItem) {
            // A click on the row that was already selected changes no state but is still an item click.
            lv.OnItemClick(&lv.Item(click.iItem + 1));
        } else {
            lv.OnClick();
        }
    }
    return 0;
}

} // namespace tolvane::forms::win32
