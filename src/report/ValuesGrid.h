#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "report/ReportDefaults.h"
#include "report/ReportLines.h"
#include "report/RptResults.h"

// The report's table of values without its windows: four visible rows by six column slots over the
// results model. It decides what each title and cell shows, which cells the operator may edit, what
// the title pickers offer, and it writes the operator's nominals and tolerances into the host's core
// data, having the host recompute the deviations. The dialog mirrors its state onto the controls.
namespace tolvane::report {

inline constexpr int16_t GridRows = 4;
inline constexpr int16_t GridColumns = static_cast<int16_t>(ColumnSlotCount);
// Cell c shows visible row c / GridColumns under column slot c % GridColumns.
inline constexpr int16_t GridCells = GridRows * GridColumns;

// What the grid needs from its surroundings.
struct GridHost {
    host::CoreData coreData;
    host::FeatureLibrary library;
    // Executes one line on the host and waits (error checking on); its result is not looked at, the
    // core data's status tells.
    std::function<void(const std::string&)> send;
    // The flags of the report format from the dialog's check boxes.
    std::function<ReportFlags()> flags;
};

// One cell as shown: locked cells are grey and cannot be edited, the others white.
struct GridCell {
    std::string text;
    bool locked = true;

    bool operator==(const GridCell&) const = default;
};

// One visible row: its title, the row index it shows (-1 for none), whether its values are out of
// tolerance (red) and its six cells.
struct GridRow {
    std::string title;
    int16_t tag = -1;
    bool red = false;
    std::array<GridCell, ColumnSlotCount> cells;
};

// A title picker's entries and the one preselected (-1 for none).
struct PickerEntries {
    std::vector<std::string> entries;
    int selected = -1;
};

// What a key in a cell does: the focus goes first, so that leaving the cell commits it against the
// row the operator saw, then the grid scrolls to the top row.
struct CellKeyResult {
    int16_t focusCell = -1; // a cell to focus, or -1
    bool focusScrollBar = false;
    int16_t topRow = 0; // the top row once the focus has moved; the scroll bar takes it
};

// The keys a cell handles: Page Up, Page Down, Up and Down.
enum class GridKey : int16_t { PageUp = 33, PageDown = 34, Up = 38, Down = 40 };

class ValuesGrid {
public:
    struct Settings {
        int16_t featureType = 0;
        int16_t linearPlaces = 0;
        int16_t angularPlaces = 0;
        std::string noneText; // the picker entry and title meaning no row or column
    };

    ValuesGrid(RptResults& model, GridHost host, Settings settings);

    // The column slots as the defaults set them.
    void SetColumns(const ColumnSlots& columns) { mColumns = columns; }
    const ColumnSlots& Columns() const noexcept { return mColumns; }
    // The title of a column slot: the column's name, or the none text.
    std::string ColumnTitle(std::size_t slot) const;

    // Reads the core data, takes the automatic nominals of the feature library and has the host
    // compute each row's deviation.
    void LoadValues();
    const ResultValues& Values() const noexcept { return mValues; }
    const ResultValues& StartValues() const noexcept { return mStartValues; }
    // Writes the values as they were when the dialog opened back into the core data.
    void WriteBackStartValues() const;

    // The scroll range's maximum: the selected rows minus 3 when more than 2 are selected, else 0.
    int16_t ScrollMax() const;
    int16_t TopRow() const noexcept { return mTopRow; }
    // A scroll: shows the rows from that order on (no preview line).
    void ScrollTo(int16_t topRow);

    // Rebuilds the visible rows; unless the refresh comes from scrolling, has the host preview the
    // report first.
    void Refresh(bool scrolling = false);
    const std::array<GridRow, GridRows>& Rows() const noexcept { return mRows; }
    // The report format of the current layout.
    std::string Format() const;

    PickerEntries ColumnPicker(std::size_t slot) const;
    void ChooseColumn(std::size_t slot, std::string_view entry);
    PickerEntries RowPicker(std::size_t slot) const;
    void ChooseRow(std::size_t slot, std::string_view entry);

    // The operator leaves a cell with this text: a changed nominal or tolerance goes to the core
    // data and the host recomputes the row; leaving a cell of X, Y, Z or DI has the host recompute
    // the position row.
    void CommitCell(int16_t cell, std::string_view text);
    // A key released in a cell: where the focus goes and where the grid scrolls then.
    CellKeyResult CellKeyUp(int16_t cell, GridKey key) const;

    // The nominals page: columns nominal, plus, minus and blanks, and, when the position tolerance is
    // reported, the axes of the active plane (and the diameter under maximum material tolerancing)
    // on top. `fromFormatPage` saves the format layout first.
    void EnterNominalLayout(bool fromFormatPage);
    // Back to the format layout that EnterNominalLayout saved; nothing when it is shown already.
    void RestoreFormatLayout();
    bool NominalLayout() const noexcept { return mNominalLayout; }

private:
    int16_t DaRowOfGridRow(int16_t gridRow) const;
    void SendDeviation(int16_t daRow);
    void CopyDeviation(int16_t daRow);
    void CommitValue(int16_t daRow, int16_t kind, std::string_view text);
    void SelectAtTop(std::string_view mnemonic);

    RptResults& mModel;
    GridHost mHost;
    Settings mSettings;
    ColumnSlots mColumns{-1, -1, -1, -1, -1, -1};
    ResultValues mValues{};
    ResultValues mStartValues{};
    int16_t mTopRow = 0;
    std::array<GridRow, GridRows> mRows;
    bool mNominalLayout = false;
    ColumnSlots mSavedColTags{-1, -1, -1, -1, -1, -1};
    std::vector<int16_t> mSavedRows;
};

} // namespace tolvane::report
