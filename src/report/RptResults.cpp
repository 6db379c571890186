/*
 * Holds the fixed tables of 20 report rows and 7 value columns, the operator's selection of them
 * and the position of each row in the report. The constructor fills each row's mnemonic and host
 * row from RowKinds and each column's names from numbered texts; each row's position starts equal
 * to its index. SetRowOrder keeps the positions a permutation by shifting the rows in between, and
 * RowOrderToIndex relies on that to find the single row at a position. Members that must name a
 * valid row or column go through RowAt or ColumnAt, which raise SubscriptOutOfRange naming the
 * member; the rest treat a bad index quietly.
 */
#include "report/RptResults.h"

#include <algorithm>

#include "automation/Error.h"
#include "support/StringRes.h"

namespace tolvane {

namespace {

struct RowKind {
    const char* mnemonic;
    int16_t daIndex;
};

// "A'" and "AN'" share the host rows of "A" and "AN"; they differ only in the mnemonic sent.
constexpr RowKind RowKinds[RptResults::Rows] = {
    {"R", 0},   {"A", 1},   {"A'", 1},  {"X", 2},  {"Y", 3},  {"Z", 4},   {"DI", 5},
    {"RD", 6},  {"AN", 7},  {"AN'", 7}, {"DS", 8}, {"PS", 9}, {"PE", 10}, {"PA", 11},
    {"RO", 12}, {"FM", 13}, {"I", 14},  {"J", 15}, {"K", 16}, {"MR", 17},
};

struct ColumnKind {
    const char* mnemonic;
    int32_t nameText;
    int32_t limitNameText; // 0: the name does not change with limit tolerancing
};

// The position is the column index. The second field is the text used normally, and the third the
// text used under limit tolerancing; only "P" and "M" (indexes 2 and 3) have the third.
constexpr ColumnKind ColumnKinds[RptResults::Columns] = {
    {"A", 121050, 0}, {"N", 121051, 0}, {"P", 121052, 121063}, {"M", 121053, 121064},
    {"D", 121054, 0}, {"O", 121055, 0}, {"B", 121056, 0},
};

bool InRange(int16_t index, int16_t count) {
    return index >= 0 && index < count;
}

[[noreturn]] void RaiseOutOfRange(const char* member) {
    Raise(err::SubscriptOutOfRange, std::string("RptResults.") + member);
}

} // namespace

RptResults::RptResults() {
    for (int16_t i = 0; i < Rows; ++i) {
        // Each row starts unselected, at the position equal to its index.
        mRows[i] = {RowKinds[i].mnemonic, RowKinds[i].daIndex, i, false};
    }
    for (int16_t i = 0; i < Columns; ++i) {
        const ColumnKind& kind = ColumnKinds[i];
        // When a column has no limit text, limitName stays empty; GetColName reads that as "keep
        // the normal name".
        mColumns[i] = {kind.mnemonic, modStringRes::ResString(kind.nameText),
                       kind.limitNameText ? modStringRes::ResString(kind.limitNameText) : std::string(),
                       false};
    }
}

const RptResults::Row& RptResults::RowAt(int16_t row, const char* member) const {
    if (!InRange(row, Rows)) {
        RaiseOutOfRange(member);
    }
    return mRows[row];
}

const RptResults::Column& RptResults::ColumnAt(int16_t column, const char* member) const {
    if (!InRange(column, Columns)) {
        RaiseOutOfRange(member);
    }
    return mColumns[column];
}

int16_t RptResults::RowsSelected() const {
    return static_cast<int16_t>(
        std::count_if(mRows.begin(), mRows.end(), [](const Row& r) { return r.selected; }));
}

const std::string& RptResults::GetRowMnemonic(int16_t row) const {
    return RowAt(row, "GetRowMnemonic").mnemonic;
}

const std::string& RptResults::GetColMnemonic(int16_t column) const {
    return ColumnAt(column, "GetColMnemonic").mnemonic;
}

const std::string& RptResults::GetColName(int16_t column) const {
    const Column& c = ColumnAt(column, "GetColName");
    // In limit mode only the columns with a limit name change; ColNameToIndex depends on this
    // choice as well.
    return mTolMode && !c.limitName.empty() ? c.limitName : c.name;
}

int16_t RptResults::GetDAIndex(int16_t row) const {
    return InRange(row, Rows) ? mRows[row].daIndex : int16_t{-1};
}

bool RptResults::GetRowSelected(int16_t row) const {
    return InRange(row, Rows) && mRows[row].selected;
}

void RptResults::SetRowSelected(int16_t row, bool selected) {
    if (InRange(row, Rows)) {
        mRows[row].selected = selected;
    }
}

bool RptResults::GetColSelected(int16_t column) const {
    return InRange(column, Columns) && mColumns[column].selected;
}

void RptResults::SetColSelected(int16_t column, bool selected) {
    // The blank column is never marked selected, so the column picker keeps offering it for every
    // slot.
    if (InRange(column, Columns) && column != BlankColumn) {
        mColumns[column].selected = selected;
    }
}

int16_t RptResults::GetRowOrder(int16_t row) const {
    return RowAt(row, "GetRowOrder").order;
}

void RptResults::SetRowOrder(int16_t row, int16_t order) {
    // The row is checked first and raises SubscriptOutOfRange; a bad position raises InvalidCall
    // only after that check.
    const int16_t old = RowAt(row, "SetRowOrder").order;
    // An order outside the table would leave a gap that no row fills again.
    if (!InRange(order, Rows)) {
        Raise(err::InvalidCall, "RptResults.SetRowOrder");
    }
    // Only one of the two loops runs. Moving a row from position 2 to 5 shifts the rows at 3, 4
    // and 5 to 2, 3 and 4; the second loop shifts them the other way when the row moves up. Each
    // lookup finds a single row, because a shifted row never takes a position the loop has yet to
    // visit.
    for (int16_t k = old + 1; k <= order; ++k) {
        mRows[RowOrderToIndex(k)].order = k - 1;
    }
    for (int16_t k = old - 1; k >= order; --k) {
        mRows[RowOrderToIndex(k)].order = k + 1;
    }
    mRows[row].order = order;
}

int16_t RptResults::RowOrderToIndex(int16_t order) const {
    const auto it =
        std::find_if(mRows.begin(), mRows.end(), [order](const Row& r) { return r.order == order; });
    // Because positions stay a permutation of 0 to 19, -1 comes back only for a position outside
    // that range.
    return it == mRows.end() ? int16_t{-1} : static_cast<int16_t>(it - mRows.begin());
}

int16_t RptResults::RowMnemonicToIndex(std::string_view mnemonic) const {
    const auto it =
        std::find_if(mRows.begin(), mRows.end(), [mnemonic](const Row& r) { return r.mnemonic == mnemonic; });
    return it == mRows.end() ? int16_t{-1} : static_cast<int16_t>(it - mRows.begin());
}

int16_t RptResults::ColMnemonicToIndex(std::string_view mnemonic) const {
    const auto it = std::find_if(mColumns.begin(), mColumns.end(),
                                 [mnemonic](const Column& c) { return c.mnemonic == mnemonic; });
    return it == mColumns.end() ? int16_t{-1} : static_cast<int16_t>(it - mColumns.begin());
}

int16_t RptResults::ColNameToIndex(std::string_view name) const {
    for (int16_t i = 0; i < Columns; ++i) {
        // Compares with the name as GetColName gives it, so under limit tolerancing the caller
        // must pass the limit name of "P" or "M".
        if (GetColName(i) == name) {
            return i;
        }
    }
    return -1;
}

} // namespace tolvane
