/*
 * Drives the report dialog's values grid, a window of GridRows rows over the rows in report order
 * starting at mTopRow, with six column slots that hold column indexes. It keeps two copies of the
 * host's 18-by-6 result array: mStartValues as it was at opening and mValues as edited. An edit is
 * written to the host's core data, a "DT" line asks the host to recompute, and only when S0() is 0
 * are the local values and the grid brought up to date. The pickers and ChooseColumn and ChooseRow
 * change the model's selection and order. EnterNominalLayout swaps in a fixed nominal layout and
 * saves the format page's layout, which RestoreFormatLayout puts back.
 */
#include "report/ValuesGrid.h"

#include <algorithm>

#include "report/AutomaticNominals.h"
#include "report/ValueText.h"

namespace tolvane::report {

namespace {

// Column indexes 0 to 5 double as value kinds in the result array; the blank column 6 and an empty
// slot (-1) fall outside that range, and Refresh skips them.
constexpr int16_t Actual = 0, Nominal = 1, Plus = 2, Minus = 3, Deviation = 4, OutOfTolerance = 5;
// The rows that carry a tolerance but no actual, nominal or minus value.
constexpr std::string_view ToleranceOnlyRows[] = {"PS", "FM", "PA", "PE", "RO"};
// The rows whose change moves the position: X, Y, Z and DI.
constexpr int16_t FirstPositionInput = 2, LastPositionInput = 5;
// The number of positions PageUp and PageDown move the top row.
constexpr int16_t PageRows = 4;

bool ToleranceOnly(std::string_view mnemonic) {
    return std::find(std::begin(ToleranceOnlyRows), std::end(ToleranceOnlyRows), mnemonic) !=
           std::end(ToleranceOnlyRows);
}

// Whether the operator may type into a cell of that column kind on a row of that kind.
bool Editable(int16_t kind, bool toleranceOnly) {
    // Actual, Deviation and OutOfTolerance are never editable; Plus is editable on every row,
    // including tolerance-only ones.
    return kind == Plus || ((kind == Nominal || kind == Minus) && !toleranceOnly);
}

std::string RowTitle(std::string_view text) {
    return std::string(text) + ":";
}

} // namespace

ValuesGrid::ValuesGrid(RptResults& model, GridHost host, Settings settings)
    : mModel(model), mHost(std::move(host)), mSettings(std::move(settings)) {}

std::string ValuesGrid::ColumnTitle(std::size_t slot) const {
    const int16_t column = mColumns.at(slot);
    return column == -1 ? mSettings.noneText : mModel.GetColName(column);
}

void ValuesGrid::LoadValues() {
    const host::CoreData& core = mHost.coreData;
    for (int16_t row = 0; row < ValueRows; ++row) {
        for (int16_t kind = 0; kind < ValueKinds; ++kind) {
            // Both copies start from the same host values, so a later difference between them is
            // exactly what ReturnedLines turns into "DV" lines.
            mValues[row][kind] = mStartValues[row][kind] = core.s(row, kind);
        }
    }
    // The library's nominals are changes the operator did not type: they become "DV" lines.
    for (const AutomaticNominal& nominal : AutomaticNominals(mHost.library, mSettings.featureType)) {
        // The automatic nominals go into mValues and the host but not into mStartValues, which is
        // what makes them differ.
        mValues[nominal.daRow][Nominal] = nominal.value;
        core.SetS(nominal.daRow, Nominal, nominal.value);
    }
    for (int16_t row = 0; row < ValueRows; ++row) {
        SendDeviation(row);
        // Each row gets a "DT" line, but its deviation and tolerance flag are read back only when
        // S0() is 0; otherwise the values read before stay.
        if (core.S0() == 0) {
            CopyDeviation(row);
        }
    }
}

void ValuesGrid::WriteBackStartValues() const {
    for (int16_t row = 0; row < ValueRows; ++row) {
        for (int16_t kind = 0; kind < ValueKinds; ++kind) {
            // Puts the host's core data back to the opening values, including rows the automatic
            // nominals and committed edits had written.
            mHost.coreData.SetS(row, kind, mStartValues[row][kind]);
        }
    }
}

int16_t ValuesGrid::ScrollMax() const {
    const int16_t selected = mModel.RowsSelected();
    // Seven selected rows give a maximum top row of 4; two or fewer give 0.
    return selected > 2 ? static_cast<int16_t>(selected - 3) : int16_t{0};
}

void ValuesGrid::ScrollTo(int16_t topRow) {
    mTopRow = std::clamp<int16_t>(topRow, 0, ScrollMax());
    // `true` skips the "FM" preview, since scrolling leaves the format unchanged.
    Refresh(true);
}

std::string ValuesGrid::Format() const {
    return ReportFormat(mHost.flags(), mColumns, mModel);
}

void ValuesGrid::Refresh(bool scrolling) {
    if (!scrolling) {
        mHost.send(PreviewLine(Format()));
    }
    for (int16_t r = 0; r < GridRows; ++r) {
        GridRow& view = mRows[r];
        const int16_t row = mModel.RowOrderToIndex(static_cast<int16_t>(mTopRow + r));
        const int16_t daRow = mModel.GetDAIndex(row);
        view.cells.fill(GridCell{});
        // A position whose row is unselected, or that has no row, shows the none text and has tag
        // -1, which later makes ChooseRow and CommitCell skip it.
        if (daRow == -1 || !mModel.GetRowSelected(row)) {
            view.title = RowTitle(mSettings.noneText);
            view.tag = -1;
            view.red = false;
            continue;
        }
        const std::string& mnemonic = mModel.GetRowMnemonic(row);
        const bool toleranceOnly = ToleranceOnly(mnemonic);
        view.title = RowTitle(mnemonic);
        view.tag = row;
        // Any nonzero out-of-tolerance value colours the row.
        view.red = mValues[daRow][OutOfTolerance] != 0;
        const int16_t decimals = DecimalsOf(daRow, mSettings.linearPlaces, mSettings.angularPlaces);
        for (int16_t c = 0; c < GridColumns; ++c) {
            const int16_t kind = mColumns[c];
            if (kind < Actual || kind > OutOfTolerance) {
                continue;
            }
            GridCell& cell = view.cells[c];
            cell.locked = !Editable(kind, toleranceOnly);
            // Tolerance-only rows leave the Actual, Nominal and Minus cells empty, and those cells
            // are locked as well.
            const bool shown = !toleranceOnly || kind == Plus || kind == Deviation || kind == OutOfTolerance;
            if (shown) {
                cell.text = FormatValue(mValues[daRow][kind], decimals);
            }
        }
    }
}

// Lists the columns that no other slot holds, plus this slot's own, then the none text; the blank
// column is always listed because it is never marked selected. Under limit tolerancing N and D are
// left out, so a slot that holds one of them gets selected -1.
PickerEntries ValuesGrid::ColumnPicker(std::size_t slot) const {
    const std::string title = ColumnTitle(slot);
    const bool limits = mHost.coreData.LimitTolerancing();
    PickerEntries picker;
    for (int16_t column = 0; column < mModel.ColCount(); ++column) {
        // Limit tolerancing has no nominal to show nor a deviation from it.
        if (limits && (column == Nominal || column == Deviation)) {
            continue;
        }
        const std::string& name = mModel.GetColName(column);
        if (!mModel.GetColSelected(column) || name == title) {
            picker.entries.push_back(name);
        }
    }
    picker.entries.push_back(mSettings.noneText);
    const auto it = std::find(picker.entries.begin(), picker.entries.end(), title);
    picker.selected = it == picker.entries.end() ? -1 : static_cast<int>(it - picker.entries.begin());
    return picker;
}

void ValuesGrid::ChooseColumn(std::size_t slot, std::string_view entry) {
    const int16_t old = mColumns.at(slot);
    if (old != -1) {
        // The old column is released first, so that choosing the same entry again marks it
        // selected again.
        mModel.SetColSelected(old, false);
    }
    // For the none text, or a name that matches no column, `chosen` is -1: SetColSelected then
    // ignores it and the slot becomes empty.
    const int16_t chosen = entry == mSettings.noneText ? int16_t{-1} : mModel.ColNameToIndex(entry);
    mModel.SetColSelected(chosen, true);
    mColumns[slot] = chosen;
    Refresh();
}

PickerEntries ValuesGrid::RowPicker(std::size_t slot) const {
    const std::string& title = mRows.at(slot).title;
    PickerEntries picker;
    for (int16_t row = 0; row < mModel.RowCount(); ++row) {
        const std::string& mnemonic = mModel.GetRowMnemonic(row);
        // Grid titles carry a trailing ":", so each mnemonic is compared in that form.
        const bool current = RowTitle(mnemonic) == title;
        if (!mModel.GetRowSelected(row) || current) {
            if (current) {
                picker.selected = static_cast<int>(picker.entries.size());
            }
            picker.entries.push_back(mnemonic);
        }
    }
    // The none entry is preselected only when no row matched and the slot shows the none text.
    if (picker.selected == -1 && RowTitle(mSettings.noneText) == title) {
        picker.selected = static_cast<int>(picker.entries.size());
    }
    picker.entries.push_back(mSettings.noneText);
    return picker;
}

// Replacing Y at position 2 by Z (top row 0, slot 2, with A, X and Y selected): Y is deselected
// and sent to position 2, the count of rows still selected, then Z takes position 2 and Y moves to
// 3. When none is chosen, the old row goes to the last position, 19.
void ValuesGrid::ChooseRow(std::size_t slot, std::string_view entry) {
    const int16_t chosen = entry == mSettings.noneText ? int16_t{-1} : mModel.RowMnemonicToIndex(entry);
    const int16_t old = mRows.at(slot).tag;
    if (old != -1) {
        mModel.SetRowSelected(old, false);
        mModel.SetRowOrder(old, mModel.RowsSelected());
    }
    if (chosen != -1) {
        mModel.SetRowSelected(chosen, true);
        mModel.SetRowOrder(chosen, static_cast<int16_t>(mTopRow + static_cast<int16_t>(slot)));
    } else if (old != -1) {
        mModel.SetRowOrder(old, static_cast<int16_t>(mModel.RowCount() - 1));
    }
    // Fewer rows may leave the top row beyond the new scroll range.
    mTopRow = std::min(mTopRow, ScrollMax());
    Refresh();
}

// An unselected position gives -1, as does one with no row, since GetRowSelected is false for -1.
int16_t ValuesGrid::DaRowOfGridRow(int16_t gridRow) const {
    const int16_t row = mModel.RowOrderToIndex(static_cast<int16_t>(mTopRow + gridRow));
    return mModel.GetRowSelected(row) ? mModel.GetDAIndex(row) : int16_t{-1};
}

void ValuesGrid::SendDeviation(int16_t daRow) {
    mHost.send(DeviationLine(daRow));
}

void ValuesGrid::CopyDeviation(int16_t daRow) {
    mValues[daRow][Deviation] = mHost.coreData.s(daRow, Deviation);
    mValues[daRow][OutOfTolerance] = mHost.coreData.s(daRow, OutOfTolerance);
}

void ValuesGrid::CommitCell(int16_t cell, std::string_view text) {
    if (cell < 0 || cell >= GridCells) {
        return;
    }
    // Cells are numbered row by row: cell = gridRow * GridColumns + slot.
    const int16_t gridRow = cell / GridColumns;
    const int16_t slot = cell % GridColumns;
    const int16_t daRow = DaRowOfGridRow(gridRow);
    if (daRow == -1) {
        return;
    }
    const int16_t kind = mColumns[slot];
    // A locked cell shows an empty text for a value it does not show: leaving it changes nothing.
    if (!mRows[gridRow].cells[slot].locked) {
        CommitValue(daRow, kind, text);
    }
    // Leaving any cell on the X, Y, Z or DI rows, even a locked one, has the host recompute the
    // position row, of which only Plus, Deviation and OutOfTolerance are read back.
    if (daRow >= FirstPositionInput && daRow <= LastPositionInput) {
        SendDeviation(PositionRow);
        if (mHost.coreData.S0() == 0) {
            for (const int16_t k : {Plus, Deviation, OutOfTolerance}) {
                mValues[PositionRow][k] = mHost.coreData.s(PositionRow, k);
            }
            Refresh();
        }
    }
}

void ValuesGrid::CommitValue(int16_t daRow, int16_t kind, std::string_view text) {
    const int16_t decimals = DecimalsOf(daRow, mSettings.linearPlaces, mSettings.angularPlaces);
    // The typed text is compared with the shown text, so a cell left as it was writes nothing and
    // keeps digits beyond those shown.
    if (text == FormatValue(mValues[daRow][kind], decimals)) {
        return;
    }
    const double value = ReadTypedValue(text);
    const host::CoreData& core = mHost.coreData;
    // Bilateral tolerances are symmetric: the plus tolerance is the minus tolerance as well.
    const bool bilateral = kind == Plus && !core.LimitTolerancing();
    // The host's value is written before the "DT" line; when S0() is then nonzero, the host keeps
    // the new value but mValues and the grid keep the old one.
    core.SetS(daRow, kind, value);
    if (bilateral) {
        core.SetS(daRow, Minus, value);
    }
    SendDeviation(daRow);
    if (core.S0() != 0) {
        return;
    }
    mValues[daRow][kind] = value;
    if (bilateral) {
        mValues[daRow][Minus] = value;
    }
    CopyDeviation(daRow);
    Refresh();
}

// Only computes where the focus and the top row should go; the caller applies them, and the grid
// is not changed.
CellKeyResult ValuesGrid::CellKeyUp(int16_t cell, GridKey key) const {
    CellKeyResult result;
    const int16_t gridRow = cell / GridColumns;
    result.topRow = mTopRow;
    switch (key) {
    case GridKey::Up:
        if (gridRow > 0) {
            result.focusCell = static_cast<int16_t>(cell - GridColumns);
        } else {
            result.focusScrollBar = true;
            // Leaving the top grid row upward moves the focus to the scroll bar and the window up
            // one row, never below 0.
            result.topRow = std::max<int16_t>(0, static_cast<int16_t>(mTopRow - 1));
        }
        break;
    case GridKey::Down:
        if (gridRow < GridRows - 1) {
            result.focusCell = static_cast<int16_t>(cell + GridColumns);
        } else {
            result.focusScrollBar = true;
            // Uses the same limit as ScrollMax, so Down stops scrolling once the last rows are in
            // view.
            if (mTopRow < mModel.RowsSelected() - 3) {
                ++result.topRow;
            }
        }
        break;
    case GridKey::PageUp:
        result.topRow = std::max<int16_t>(0, static_cast<int16_t>(mTopRow - PageRows));
        break;
    case GridKey::PageDown:
        result.topRow =
            std::max<int16_t>(0, std::min<int16_t>(static_cast<int16_t>(mTopRow + PageRows), ScrollMax()));
        break;
    }
    // A page scroll leaves the cell as well: it is committed before the rows move under it.
    if (key == GridKey::PageUp || key == GridKey::PageDown) {
        result.focusScrollBar = result.topRow != mTopRow;
    }
    return result;
}

// Only a row that is not yet selected is selected and moved to position 0; a row already selected
// keeps its place.
void ValuesGrid::SelectAtTop(std::string_view mnemonic) {
    const int16_t row = mModel.RowMnemonicToIndex(mnemonic);
    if (row != -1 && !mModel.GetRowSelected(row)) {
        mModel.SetRowSelected(row, true);
        mModel.SetRowOrder(row, 0);
    }
}

void ValuesGrid::EnterNominalLayout(bool fromFormatPage) {
    // Saving only when arriving from the format page and not already in nominal layout keeps a
    // second call from saving the nominal layout over the format one.
    if (fromFormatPage && !mNominalLayout) {
        mSavedColTags = mColumns;
        mSavedRows = SelectedRowsInOrder(mModel);
    }
    for (std::size_t slot = 0; slot < ColumnSlotCount; ++slot) {
        // N, P and M, then the blank column in the last three slots.
        static constexpr std::string_view NominalColumns[] = {"N", "P", "M", "B", "B", "B"};
        mColumns[slot] = mModel.ColMnemonicToIndex(NominalColumns[slot]);
    }
    if (mModel.GetRowSelected(mModel.RowMnemonicToIndex("PS"))) {
        const std::string plane = mHost.library.ActivePlane();
        if (!plane.empty()) {
            // Each call puts its row at position 0, so the plane's first character ends above its
            // last: for a plane "XY", Y then X gives X, Y. The DI row then goes above both.
            SelectAtTop(plane.substr(plane.size() - 1));
            SelectAtTop(plane.substr(0, 1));
        }
        if (mHost.coreData.MMCTolerancing()) {
            SelectAtTop("DI");
        }
    }
    mNominalLayout = true;
    Refresh();
}

void ValuesGrid::RestoreFormatLayout() {
    if (!mNominalLayout) {
        return;
    }
    mColumns = mSavedColTags;
    // Every row is deselected first, so rows the nominal layout added do not stay in the report.
    for (const int16_t row : SelectedRowsInOrder(mModel)) {
        mModel.SetRowSelected(row, false);
    }
    // The saved rows are put back from last to first, each at position 0, which rebuilds the saved
    // order with the first row on top.
    for (auto it = mSavedRows.rbegin(); it != mSavedRows.rend(); ++it) {
        mModel.SetRowSelected(*it, true);
        mModel.SetRowOrder(*it, 0);
    }
    mSavedRows.clear();
    mNominalLayout = false;
    // Fewer rows may shrink the scroll range, so the top row is pulled back into it.
    mTopRow = std::min(mTopRow, ScrollMax());
    Refresh();
}

} // namespace tolvane::report
