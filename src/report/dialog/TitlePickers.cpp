/*
 * Keeps the title pickers' state between focus events. Open records the slot and marks the fill.
 * Focused and Left set or clear a hand-over flag, and TakeHandover turns a set flag into the grid
 * control that gets the focus next.
 */
#include "report/dialog/TitlePickers.h"

#include "platform/ScopeExit.h"
#include "report/ValuesGrid.h"

namespace tolvane::report {

void TitlePickers::Open(Picker picker, int16_t slot, const std::function<void()>& fill) {
    (picker == Picker::Column ? mCurColSlot : mCurRowSlot) = slot;
    mFillingRowPicker = true;
    // The guard clears the flag even when `fill` throws, so later clicks count as choices again.
    const ScopeExit filled([this] { mFillingRowPicker = false; });
    fill();
}

void TitlePickers::Focused(Picker picker) noexcept {
    (picker == Picker::Column ? mAdvanceFromRow : mAdvanceFromCol) = false;
}

void TitlePickers::Left(Picker picker, bool cancelling) noexcept {
    (picker == Picker::Column ? mAdvanceFromCol : mAdvanceFromRow) = !cancelling;
}

std::optional<GridFocus> TitlePickers::TakeHandover() noexcept {
    if (mAdvanceFromCol) {
        mAdvanceFromCol = false;
        if (mCurColSlot + 1 < GridColumns)
            return GridFocus{GridFocus::Kind::ColumnTitle, static_cast<int16_t>(mCurColSlot + 1)};
        return GridFocus{GridFocus::Kind::RowTitle, 0};
    }
    if (mAdvanceFromRow) {
        mAdvanceFromRow = false;
        // Cells are numbered row by row, so row slot r starts at index r times GridColumns.
        return GridFocus{GridFocus::Kind::Cell, static_cast<int16_t>(mCurRowSlot * GridColumns)};
    }
    return std::nullopt;
}

} // namespace tolvane::report
