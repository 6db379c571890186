/*
 * Shows the grid model mGrid on the dialog's text box arrays and turns control events into model
 * calls. After each model change the handlers call ShowGrid, which rewrites every title, cell,
 * tag, lock and colour, and they call SetScrollRange where the row range can change. Title focus
 * opens a picker combo through mPickers, a pick changes the model's column or row, and the picker
 * hides when it loses focus. Cells commit when they lose focus, and grid keys move the focus or
 * scroll. A tab change moves the three grid panels onto the chosen page.
 */
#include "automation/Conversions.h"
#include "forms/ModalGuard.h"
#include "report/dialog/FormInspectionRpt.h"
#include "support/WindowUtilities.h"
#include "ui/FormKeypad.h"

// The values grid on the dialog's controls: titles, cells, pickers, keys, scrolling and the two pages.
namespace tolvane {

namespace {

constexpr forms::Color LockedCellColour = 0x80000016; // the system's 3-D light colour
constexpr forms::Color EditableCellColour = 0x00FFFFFF;
constexpr forms::Color OutOfToleranceColour = 0x000000FF; // red
constexpr forms::Color InToleranceColour = 0x00000000;
// The row picker is drawn 15 left of and 30 above its row title.
constexpr int32_t RowPickerLeftOffset = 15;
constexpr int32_t RowPickerTopOffset = 30;

// The keys a cell keeps to itself: their characters would also reach the numeric filter.
bool IsGridKey(int16_t code) {
    return code == static_cast<int16_t>(report::GridKey::PageUp) ||
           code == static_cast<int16_t>(report::GridKey::PageDown) ||
           code == static_cast<int16_t>(report::GridKey::Up) ||
           code == static_cast<int16_t>(report::GridKey::Down);
}

// The list index is set after the fill; a Click it causes is ignored while mPickers reports
// Filling.
void FillPicker(forms::ComboBox& picker, const report::PickerEntries& entries) {
    picker.Clear();
    for (const std::string& entry : entries.entries) {
        picker.AddItem(entry);
    }
    picker.SetListIndex(entries.selected);
}

} // namespace

void FormInspectionRpt::ShowGrid() {
    for (int16_t slot = 0; slot < report::GridColumns; ++slot) {
        forms::TextBox& title = txtColTitle(slot);
        title.SetText(mGrid->ColumnTitle(static_cast<std::size_t>(slot)));
        // The title's tag holds its model column number as decimal text, and row titles hold their
        // row tag the same way.
        title.SetTag(std::to_string(mGrid->Columns()[static_cast<std::size_t>(slot)]));
    }
    for (int16_t r = 0; r < report::GridRows; ++r) {
        const report::GridRow& row = mGrid->Rows()[static_cast<std::size_t>(r)];
        txtRowTitle(r).SetText(row.title);
        txtRowTitle(r).SetTag(std::to_string(row.tag));
        for (int16_t slot = 0; slot < report::GridColumns; ++slot) {
            const report::GridCell& cell = row.cells[static_cast<std::size_t>(slot)];
            forms::TextBox& box = txtData(static_cast<int16_t>(r * report::GridColumns + slot));
            box.SetText(cell.text);
            box.SetLocked(cell.locked);
            box.SetBackColor(cell.locked ? LockedCellColour : EditableCellColour);
            // Each cell in a red row shows red text.
            box.SetForeColor(row.red ? OutOfToleranceColour : InToleranceColour);
        }
    }
}

void FormInspectionRpt::SetScrollRange() {
    vsResults.SetMin(0);
    vsResults.SetMax(mGrid->ScrollMax());
    // SetValue fires Change and so OnScroll, which scrolls and redraws; it is skipped when the
    // value is already right.
    if (vsResults.Value() != mGrid->TopRow()) {
        vsResults.SetValue(mGrid->TopRow());
    }
}

void FormInspectionRpt::OnColTitleFocus(int16_t slot) {
    // Pickers are locked on the Nominals page, so focusing a title there opens nothing.
    if (mPickers.Locked() || !mGrid) {
        return;
    }
    cboColTitle.SetLeft(txtColTitle(slot).Left());
    mPickers.Open(report::Picker::Column, slot, [this, slot] {
        FillPicker(cboColTitle, mGrid->ColumnPicker(static_cast<std::size_t>(slot)));
    });
    cboColTitle.SetVisible(true);
    cboColTitle.SetFocus();
}

void FormInspectionRpt::OnRowTitleFocus(int16_t slot) {
    if (mPickers.Locked() || !mGrid) {
        return;
    }
    const forms::TextBox& title = txtRowTitle(slot);
    cboRowTitle.SetLeft(title.Left() - RowPickerLeftOffset);
    cboRowTitle.SetTop(title.Top() - RowPickerTopOffset);
    mPickers.Open(report::Picker::Row, slot, [this, slot] {
        FillPicker(cboRowTitle, mGrid->RowPicker(static_cast<std::size_t>(slot)));
    });
    cboRowTitle.SetVisible(true);
    cboRowTitle.SetFocus();
}

void FormInspectionRpt::OnColPicked() {
    // Preselecting the slot's own entry while the picker fills is no choice.
    if (mPickers.Filling() || mCancelling || !mGrid) {
        return;
    }
    mGrid->ChooseColumn(static_cast<std::size_t>(mPickers.Slot(report::Picker::Column)), cboColTitle.Text());
    ShowGrid();
    // Moving the focus to the panel makes the combo lose it, and OnPickerLostFocus hides it.
    picCols.SetFocus();
}

void FormInspectionRpt::OnRowPicked() {
    if (mPickers.Filling() || mCancelling || !mGrid) {
        return;
    }
    mGrid->ChooseRow(static_cast<std::size_t>(mPickers.Slot(report::Picker::Row)), cboRowTitle.Text());
    // A row choice can change how many rows scroll, so the range is reset.
    SetScrollRange();
    ShowGrid();
    picRows.SetFocus();
}

void FormInspectionRpt::OnPickerLostFocus(report::Picker picker) {
    (picker == report::Picker::Column ? cboColTitle : cboRowTitle).SetVisible(false);
    mPickers.Left(picker, mCancelling);
}

// When mPickers holds a handover, focus arriving at chkFeatureName is passed on to the title or
// cell it names.
void FormInspectionRpt::OnFeatureNameFocus() {
    const std::optional<report::GridFocus> next = mPickers.TakeHandover();
    if (!next) {
        return;
    }
    switch (next->kind) {
    case report::GridFocus::Kind::ColumnTitle:
        txtColTitle(next->index).SetFocus();
        break;
    case report::GridFocus::Kind::RowTitle:
        txtRowTitle(next->index).SetFocus();
        break;
    case report::GridFocus::Kind::Cell:
        txtData(next->index).SetFocus();
        break;
    }
}

void FormInspectionRpt::OnCellLostFocus(int16_t cell) {
    if (mCancelling || !mGrid) {
        return;
    }
    // ShowGrid then shows the model's version of the committed text.
    mGrid->CommitCell(cell, txtData(cell).Text());
    ShowGrid();
}

// Commits the cell being edited without moving the focus; at most one cell has it.
void FormInspectionRpt::CommitFocusedCell() {
    for (int16_t cell = 0; cell < report::GridCells; ++cell) {
        if (txtData(cell).HasFocus()) {
            OnCellLostFocus(cell);
            return;
        }
    }
}

void FormInspectionRpt::OnCellKeyDown(int16_t& keyCode) {
    if (IsGridKey(keyCode)) {
        // Zeroing stops the box's own handling; OnCellKeyUp acts on the key instead.
        keyCode = 0;
    }
}

void FormInspectionRpt::OnCellKeyPress(int16_t cell, int16_t& keyAscii) {
    if (IsGridKey(keyAscii)) {
        keyAscii = 0;
        return;
    }
    modUtilities::FilterNumericKey(keyAscii, txtData(cell), true, true);
}

void FormInspectionRpt::OnCellKeyUp(int16_t cell, int16_t keyCode) {
    if (!IsGridKey(keyCode) || !mGrid) {
        return;
    }
    const report::CellKeyResult result = mGrid->CellKeyUp(cell, static_cast<report::GridKey>(keyCode));
    // The focus moves before the grid scrolls: the cell's LostFocus commits it to the row it showed.
    if (result.focusCell != -1) {
        txtData(result.focusCell).SetFocus();
    }
    if (result.focusScrollBar) {
        vsResults.SetFocus();
    }
    // Moving the focus runs LostFocus handlers, so the grid and the dialog are checked again
    // before scrolling.
    if (!mGrid || !IsLoaded() || result.topRow == mGrid->TopRow()) {
        return;
    }
    mGrid->ScrollTo(result.topRow);
    vsResults.SetValue(mGrid->TopRow());
    ShowGrid();
}

void FormInspectionRpt::OnCellMouseDown(int16_t cell) {
    forms::TextBox& box = txtData(cell);
    if (!mTouch || box.Locked()) {
        return;
    }
    const int16_t row = static_cast<int16_t>(cell / report::GridColumns);
    // With row title "Length" and column title "Max", the prompt is "Length - Max".
    const std::string prompt = txtRowTitle(row).Text() + " - " +
                               txtColTitle(static_cast<int16_t>(cell % report::GridColumns)).Text();
    const forms::ModalGuard modal(*this);
    auto keypad = forms::NewForm<FormKeypad>();
    const double value = keypad->GetDouble(prompt, Variant(box.Text()));
    const std::string display = keypad->Value();
    keypad.reset();
    // The dialog may have been unloaded while the keypad was open.
    if (!modal.OwnerLoaded()) {
        return;
    }
    // An empty cell shows a value the host could not compute; from an empty start the keypad ends
    // on "0" only when nothing was entered (Cancel, or Enter on an empty display): no change.
    if (box.Text().empty() && display == "0") {
        return;
    }
    box.SetText(FormatNumber(value));
    // The cell is committed as if it had lost the focus.
    OnCellLostFocus(cell);
}

void FormInspectionRpt::OnScroll() {
    if (mCancelling || !mGrid) {
        return;
    }
    // The focus moves to the scroll bar first, so a focused cell commits before the grid scrolls;
    // DoEvents lets those handlers run, and the grid is checked again after.
    if (vsResults.IsReachable()) {
        vsResults.SetFocus();
    }
    forms::CurrentWindowSystem().DoEvents();
    if (!mGrid) {
        return;
    }
    mGrid->ScrollTo(vsResults.Value());
    ShowGrid();
}

void FormInspectionRpt::OnTabBeforeClick() {
    picAgent(mCurrentPage).SetVisible(false);
    mPageChangePending = true;
}

void FormInspectionRpt::OnTabClick() {
    const forms::Tab* tab = tabReport.SelectedItem();
    // Tab 1 is page 0; with no tab selected, page 0.
    ShowPage(tab ? static_cast<int16_t>(tab->Index() - 1) : int16_t{0});
}

void FormInspectionRpt::ShowPage(int16_t page) {
    // Acts only after BeforeClick has hidden the old page.
    if (!mPageChangePending || !mGrid) {
        return;
    }
    mPageChangePending = false;
    mPickers.SetLocked(page == 1);
    const int16_t pointer = mPickers.Locked() ? forms::mousepointer::Arrow : forms::mousepointer::UpArrow;
    for (int16_t slot = 0; slot < report::GridColumns; ++slot) {
        txtColTitle(slot).SetMousePointer(pointer);
    }
    for (int16_t row = 0; row < report::GridRows; ++row) {
        txtRowTitle(row).SetMousePointer(pointer);
    }
    forms::PictureBox& panel = picAgent(page);
    for (forms::PictureBox* grid : {&picRows, &picCols, &picData}) {
        // The same grid panels move onto whichever page is shown.
        grid->SetContainer(&panel);
    }
    if (page == 0) {
        mGrid->RestoreFormatLayout();
    } else {
        // The model is told whether the change comes from the Format page, so mCurrentPage is
        // updated only at the end.
        mGrid->EnterNominalLayout(mCurrentPage == 0);
    }
    SetScrollRange();
    // The grid is sized before ShowGrid puts in the texts, since an edit box narrower than its
    // text keeps it scrolled.
    FitToTexts();
    ShowGrid();
    panel.SetVisible(true);
    if (page == 0) {
        txtFeatureName.SetFocus();
    } else {
        txtData(0).SetFocus();
    }
    mCurrentPage = page;
}

} // namespace tolvane
