#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The title pickers of the report's grid without their controls: the column and the row title slot
// whose picker was opened last, whether a picker is being filled (its click then is no choice),
// whether the titles open pickers at all (not on the nominals page), and where the focus goes on
// after a picker the operator has left.
namespace tolvane::report {

enum class Picker { Column, Row };

// A control of the grid that takes the focus: a column title, a row title or a cell, by index.
struct GridFocus {
    enum class Kind { ColumnTitle, RowTitle, Cell };
    Kind kind;
    int16_t index;

    bool operator==(const GridFocus&) const = default;
};

class TitlePickers {
public:
    // The nominals page locks the titles: they open no picker.
    bool Locked() const noexcept { return mTitlesLocked; }
    void SetLocked(bool locked) noexcept { mTitlesLocked = locked; }

    // A title took the focus: its picker opens for the title's slot (column 0 to 5, row 0 to 3) and
    // `fill` fills it; the picker's clicks meanwhile are no choice.
    void Open(Picker picker, int16_t slot, const std::function<void()>& fill);
    // The slot the picker was opened for last.
    int16_t Slot(Picker picker) const noexcept {
        return picker == Picker::Column ? mCurColSlot : mCurRowSlot;
    }
    bool Filling() const noexcept { return mFillingRowPicker; }

    // The picker took the focus: a hand-over pending from the other picker is dropped.
    void Focused(Picker picker) noexcept;
    // The picker lost the focus: it hands the focus on, unless the operator is cancelling.
    void Left(Picker picker, bool cancelling) noexcept;
    // The hand-over pending, taken once, a column picker's first: the next column title (after the
    // last, the first row title), or the first cell of the row picker's grid row.
    std::optional<GridFocus> TakeHandover() noexcept;

private:
    int16_t mCurColSlot = 0;
    int16_t mCurRowSlot = 0;
    bool mAdvanceFromCol = false;
    bool mAdvanceFromRow = false;
    bool mFillingRowPicker = false;
    bool mTitlesLocked = false;
};

} // namespace tolvane::report
