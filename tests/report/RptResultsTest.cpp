/*
 * Checks the RptResults model of 20 rows and 7 columns: mnemonic and name lookups, the mapping to
 * host rows, selection flags, the row order and the tolerance-column names. Row orders must stay a
 * permutation of 0 to 19, which a move keeps by shifting the rows between the old and new place.
 * Bad indexes are either ignored or raised as Error values whose source names the member.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "ReportFixture.h"
#include "automation/Error.h"
#include "report/RptResults.h"

namespace tolvane::test {
namespace {

using ModelTest = ReportTest;

// Snapshot of every row's order, indexed by row, so a test can compare the whole order before and
// after a call.
std::array<int16_t, RptResults::Rows> Orders(const RptResults& model) {
    std::array<int16_t, RptResults::Rows> orders{};
    for (int16_t i = 0; i < RptResults::Rows; ++i) {
        orders[i] = model.GetRowOrder(i);
    }
    return orders;
}

// Every order 0 to 19 belongs to exactly one row.
void ExpectPermutation(const RptResults& model) {
    // ASSERT_TRUE leaves only this helper, so an order out of range stops the check before it
    // indexes seen, and the calling test goes on.
    std::array<bool, RptResults::Rows> seen{};
    for (int16_t order : Orders(model)) {
        ASSERT_TRUE(order >= 0 && order < RptResults::Rows) << order;
        EXPECT_FALSE(seen[order]) << "order " << order << " twice";
        seen[order] = true;
    }
}

TEST_F(ModelTest, ANewModelHasNothingSelectedAndTheRowsInTableOrder) {
    const RptResults model;
    EXPECT_EQ(model.RowCount(), 20);
    EXPECT_EQ(model.ColCount(), 7);
    EXPECT_EQ(model.RowsSelected(), 0);
    for (int16_t k = 0; k < 20; ++k) {
        EXPECT_EQ(model.RowOrderToIndex(k), k);
        EXPECT_FALSE(model.GetRowSelected(k)) << k;
    }
    for (int16_t c = 0; c < 7; ++c) {
        EXPECT_FALSE(model.GetColSelected(c)) << c;
    }
    // An order outside 0 to 19 maps to -1 rather than raising.
    EXPECT_EQ(model.RowOrderToIndex(20), -1);
    EXPECT_EQ(model.RowOrderToIndex(-1), -1);
}

// The primed rows A' and AN' take the host row of A and AN, so from X on the host row trails the
// index: X is index 3 but host row 2, and MR, index 19, is host row 17.
TEST_F(ModelTest, RowsMapToTheHostRowsAndPrimedRowsShareTheirRow) {
    const RptResults model;
    const struct {
        const char* mnemonic;
        int16_t index;
        int16_t daRow;
    } cases[] = {{"R", 0, 0},  {"A", 1, 1},   {"A'", 2, 1},  {"X", 3, 2},    {"DI", 6, 5},
                 {"AN", 8, 7}, {"AN'", 9, 7}, {"PS", 11, 9}, {"RO", 14, 12}, {"MR", 19, 17}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.RowMnemonicToIndex(c.mnemonic), c.index) << c.mnemonic;
        EXPECT_EQ(model.GetRowMnemonic(c.index), c.mnemonic);
        EXPECT_EQ(model.GetDAIndex(c.index), c.daRow) << c.mnemonic;
    }
}

// Lookups are exact and case-sensitive with no trimming; A is both row 1 and column 0, B and M are
// only columns, and TP, which the format writes for PS, is no row mnemonic.
TEST_F(ModelTest, MnemonicsMatchExactly) {
    const RptResults model;
    const struct {
        const char* mnemonic;
        int16_t row;
        int16_t column;
    } cases[] = {{"a", -1, -1},  {"A", 1, 0},  {"A'", 2, -1}, {"an'", -1, -1}, {"TP", -1, -1},
                 {" X", -1, -1}, {"B", -1, 6}, {"b", -1, -1}, {"", -1, -1},    {"M", -1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.RowMnemonicToIndex(c.mnemonic), c.row) << c.mnemonic;
        EXPECT_EQ(model.ColMnemonicToIndex(c.mnemonic), c.column) << c.mnemonic;
    }
}

// Moving order 5 to 0 pushes orders 0 to 4 one place later; moving 3 to 19 pulls orders 4 to 19
// one place earlier; 7 to 7 changes nothing. The loop checks this rule for every other row.
TEST_F(ModelTest, MovingARowShiftsTheRowsBetweenItsOldAndNewPlace) {
    const struct {
        int16_t from;
        int16_t to;
    } moves[] = {{5, 0}, {3, 19}, {0, 19}, {19, 0}, {7, 7}, {12, 13}, {13, 12}};
    for (const auto& m : moves) {
        RptResults model;
        const auto before = Orders(model);
        const int16_t moved = model.RowOrderToIndex(m.from);
        model.SetRowOrder(moved, m.to);
        EXPECT_EQ(model.GetRowOrder(moved), m.to);
        for (int16_t i = 0; i < 20; ++i) {
            if (i == moved) {
                continue;
            }
            int16_t expected = before[i];
            if (m.from < m.to && before[i] > m.from && before[i] <= m.to) {
                --expected;
            } else if (m.to < m.from && before[i] >= m.to && before[i] < m.from) {
                ++expected;
            }
            EXPECT_EQ(model.GetRowOrder(i), expected) << "row " << i << " after " << m.from << "->" << m.to;
        }
        ExpectPermutation(model);
    }
}

TEST_F(ModelTest, OrdersStayAPermutationOverManyMoves) {
    RptResults model;
    for (int step = 0; step < 400; ++step) {
        // Row (step*7)%20 goes to order (step*13+5)%20, e.g. step 1 moves row 7 to order 18,
        // mixing rows and targets; the permutation is checked after each move.
        model.SetRowOrder(static_cast<int16_t>((step * 7) % 20), static_cast<int16_t>((step * 13 + 5) % 20));
        ExpectPermutation(model);
    }
}

TEST_F(ModelTest, AMoveOutsideTheOrdersIsRefusedAndChangesNothing) {
    RptResults model;
    // This earlier move makes the orders differ from the identity, so the check can see that a
    // refused move does not reset them.
    model.SetRowOrder(4, 9);
    const auto before = Orders(model);
    for (int16_t order : {-1, 20, 100}) {
        try {
            model.SetRowOrder(3, order);
            ADD_FAILURE() << "order " << order << " accepted";
        } catch (const Error& e) {
            // A bad order raises InvalidCall, whereas a bad row index raises SubscriptOutOfRange.
            EXPECT_EQ(e.Number(), err::InvalidCall);
            EXPECT_EQ(e.Source(), "RptResults.SetRowOrder");
        }
        EXPECT_EQ(Orders(model), before);
    }
}

TEST_F(ModelTest, SelectionAndItsCount) {
    RptResults model;
    for (int16_t row : {3, 4, 11, 19}) {
        model.SetRowSelected(row, true);
    }
    // Deselecting row 4 lowers the count from 4 to 3.
    model.SetRowSelected(4, false);
    EXPECT_EQ(model.RowsSelected(), 3);
    EXPECT_TRUE(model.GetRowSelected(19));
    EXPECT_FALSE(model.GetRowSelected(4));

    model.SetColSelected(2, true);
    EXPECT_TRUE(model.GetColSelected(2));
    model.SetColSelected(2, false);
    EXPECT_FALSE(model.GetColSelected(2));
    model.SetColSelected(RptResults::BlankColumn, true);
    EXPECT_FALSE(model.GetColSelected(6)) << "the blank column is never marked";
}

TEST_F(ModelTest, IndexesOutsideTheTables) {
    RptResults model;
    EXPECT_EQ(model.GetDAIndex(20), -1);
    EXPECT_EQ(model.GetDAIndex(-1), -1);
    EXPECT_FALSE(model.GetRowSelected(-1));
    EXPECT_FALSE(model.GetRowSelected(20));
    EXPECT_FALSE(model.GetColSelected(7));
    EXPECT_FALSE(model.GetColSelected(-1));
    // Selection setters ignore indexes outside the tables rather than raising, so the count stays
    // 0 and no column is marked.
    model.SetRowSelected(20, true);
    model.SetRowSelected(-1, true);
    model.SetColSelected(-1, true);
    model.SetColSelected(7, true);
    EXPECT_EQ(model.RowsSelected(), 0);
    for (int16_t c = 0; c < 7; ++c) {
        EXPECT_FALSE(model.GetColSelected(c)) << c;
    }

    // Lookups of a mnemonic, a name or an order raise SubscriptOutOfRange instead, naming the
    // member in the source.
    const std::pair<const char*, std::function<void()>> raising[] = {
        {"GetRowMnemonic", [&] { model.GetRowMnemonic(20); }},
        {"GetColMnemonic", [&] { model.GetColMnemonic(7); }},
        {"GetColName", [&] { model.GetColName(-1); }},
        {"GetRowOrder", [&] { model.GetRowOrder(-1); }},
        {"SetRowOrder", [&] { model.SetRowOrder(20, 0); }},
    };
    for (const auto& [member, call] : raising) {
        try {
            call();
            ADD_FAILURE() << member << " answered";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::SubscriptOutOfRange) << member;
            EXPECT_EQ(e.Source(), std::string("RptResults.") + member);
        }
    }
}

TEST_F(ModelTest, LimitModeRenamesOnlyTheToleranceColumns) {
    const std::string plus = "Plus Tol";
    const std::string upper = "Upper Limit";
    const std::string lower = "Lower Limit";

    RptResults model;
    EXPECT_EQ(model.GetColName(2), plus);
    EXPECT_EQ(model.ColNameToIndex(plus), 2);
    EXPECT_EQ(model.ColNameToIndex(upper), -1);

    // Tolerance mode renames only columns 2 and 3, and ColNameToIndex follows the current names,
    // so Plus Tol no longer resolves.
    model.SetTolMode(true);
    EXPECT_EQ(model.GetColName(2), upper);
    EXPECT_EQ(model.GetColName(3), lower);
    EXPECT_EQ(model.ColNameToIndex(upper), 2);
    EXPECT_EQ(model.ColNameToIndex(lower), 3);
    EXPECT_EQ(model.ColNameToIndex(plus), -1);
    const struct {
        int16_t column;
        const char* name;
    } unchanged[] = {{0, "Actual"}, {1, "Nominal"}, {4, "Deviation"}, {5, "Out Tol"}, {6, "Blank"}};
    for (const auto& [column, name] : unchanged) {
        EXPECT_EQ(model.GetColName(column), name) << column;
        EXPECT_EQ(model.ColNameToIndex(name), column);
    }

    // Switching back restores the tolerance names.
    model.SetTolMode(false);
    EXPECT_EQ(model.GetColName(3), "Minus Tol");
}

} // namespace
} // namespace tolvane::test
