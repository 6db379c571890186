/*
 * Tests the bookkeeping that decides where the grid focus goes when a title picker closes. Open,
 * then the picker's Focused and Left calls, set up a pending handover. TakeHandover yields that
 * handover once, and yields nothing after a Cancel or after the other picker has taken the focus.
 * Filling reads true only while the fill callback given to Open runs, and it is reset even when
 * that fill throws.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "report/dialog/TitlePickers.h"

using namespace tolvane::report;

namespace {

using Kind = GridFocus::Kind;

// Opens a picker as a title's focus does, with nothing to fill.
void Open(TitlePickers& pickers, Picker picker, int16_t slot) {
    // The empty lambda is the fill callback, which Open runs while Filling reads true.
    pickers.Open(picker, slot, [] {});
}

} // namespace

// The expected foci follow six cells per grid row. Column slot 2 goes to column title 3, and the
// last slot 5 wraps to row title 0. Row title n goes to cell n * 6, so row 2 goes to cell 12 and
// row 3 to cell 18.
TEST(TitlePickers, APickerLeftHandsTheFocusOnOnce) {
    const struct {
        const char* what;
        Picker picker;
        int16_t slot;
        GridFocus next;
    } cases[] = {
        {"a column title: the next one", Picker::Column, 2, {Kind::ColumnTitle, 3}},
        {"the last column title: the first row title", Picker::Column, 5, {Kind::RowTitle, 0}},
        {"the first row title: the first cell", Picker::Row, 0, {Kind::Cell, 0}},
        {"a row title: the first cell of its grid row", Picker::Row, 2, {Kind::Cell, 12}},
        {"the last row title", Picker::Row, 3, {Kind::Cell, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses a fresh object, so no handover left by an earlier case can satisfy the
        // expectation.
        TitlePickers pickers;
        Open(pickers, c.picker, c.slot);
        pickers.Focused(c.picker);
        pickers.Left(c.picker, false);
        EXPECT_EQ(pickers.TakeHandover(), std::optional<GridFocus>(c.next));
        EXPECT_EQ(pickers.TakeHandover(), std::nullopt) << "taken twice";
    }
}

TEST(TitlePickers, NoHandOverWhileCancellingOrOnceTheOtherPickerHasTheFocus) {
    TitlePickers pickers;
    EXPECT_EQ(pickers.TakeHandover(), std::nullopt) << "no picker opened";
    Open(pickers, Picker::Column, 1);
    // Leaving with true stands for the Cancel path, which records no handover.
    pickers.Left(Picker::Column, true);
    EXPECT_EQ(pickers.TakeHandover(), std::nullopt) << "left for Cancel";

    // The column picker hands over; then the row picker takes the focus and drops that.
    Open(pickers, Picker::Column, 1);
    pickers.Left(Picker::Column, false);
    Open(pickers, Picker::Row, 2);
    // The row picker taking the focus drops the handover the column picker left.
    pickers.Focused(Picker::Row);
    EXPECT_EQ(pickers.TakeHandover(), std::nullopt);
    pickers.Left(Picker::Row, false);
    pickers.Focused(Picker::Column);
    EXPECT_EQ(pickers.TakeHandover(), std::nullopt) << "the row's dropped by the column picker";
}

TEST(TitlePickers, ClicksAreNoChoiceOnlyWhileThePickerIsFilled) {
    TitlePickers pickers;
    std::vector<bool> filling;
    // Filling is read inside the fill, so the first recorded value shows the state during filling.
    pickers.Open(Picker::Row, 0, [&] { filling.push_back(pickers.Filling()); });
    filling.push_back(pickers.Filling());
    // A fill that fails ends the filling all the same.
    EXPECT_THROW(pickers.Open(Picker::Column, 0, [] { throw std::runtime_error("fill"); }),
                 std::runtime_error);
    filling.push_back(pickers.Filling());
    // The values are true inside the fill, false once Open returns, and false again after the
    // throwing fill.
    EXPECT_EQ(filling, (std::vector<bool>{true, false, false}));
}
