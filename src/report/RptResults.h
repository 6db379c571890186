#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// The rows and columns an inspection report can show, which of them the operator picked and in which
// order the picked rows appear. Rows are the quantities the host computed (20 kinds, each mapped to a
// row of the host's 18-row result array); columns are the kinds of value (7, the last a blank column).
// Row and column indexes outside their tables: GetDAIndex gives -1, GetRowSelected and GetColSelected
// give false, SetRowSelected and SetColSelected do nothing; every other member raises error 9.
class RptResults {
public:
    static constexpr int16_t Rows = 20;
    static constexpr int16_t Columns = 7;
    // The blank column: it may stand in any number of column slots and is never marked selected.
    static constexpr int16_t BlankColumn = 6;

    // Loads the column names from the numbered texts of the current language.
    RptResults();

    int16_t RowCount() const { return Rows; }
    int16_t ColCount() const { return Columns; }
    int16_t RowsSelected() const;
    // Limit tolerancing: columns 2 and 3 are then named as the upper and lower limit.
    void SetTolMode(bool limits) { mTolMode = limits; }

    const std::string& GetRowMnemonic(int16_t row) const;
    const std::string& GetColMnemonic(int16_t column) const;
    const std::string& GetColName(int16_t column) const;
    int16_t GetDAIndex(int16_t row) const;
    bool GetRowSelected(int16_t row) const;
    void SetRowSelected(int16_t row, bool selected);
    bool GetColSelected(int16_t column) const;
    void SetColSelected(int16_t column, bool selected);
    int16_t GetRowOrder(int16_t row) const;
    // Moves the row to position `order` (0 to 19; error 5 otherwise), shifting the rows between its
    // old and new position by one, so that the orders stay a permutation of 0 to 19.
    void SetRowOrder(int16_t row, int16_t order);
    // The row at that position; -1 if none.
    int16_t RowOrderToIndex(int16_t order) const;
    // First row or column with exactly that mnemonic (case-sensitive); -1 if none.
    int16_t RowMnemonicToIndex(std::string_view mnemonic) const;
    int16_t ColMnemonicToIndex(std::string_view mnemonic) const;
    // First column whose current name (as GetColName gives it) equals the text; -1 if none.
    int16_t ColNameToIndex(std::string_view name) const;

private:
    struct Row {
        std::string mnemonic;
        int16_t daIndex;
        int16_t order;
        bool selected;
    };
    struct Column {
        std::string mnemonic;
        std::string name;
        std::string limitName; // the name in limit mode; "" when it does not change
        bool selected;
    };

    const Row& RowAt(int16_t row, const char* member) const;
    const Column& ColumnAt(int16_t column, const char* member) const;

    std::array<Row, Rows> mRows;
    std::array<Column, Columns> mColumns;
    bool mTolMode = false;
};

} // namespace tolvane
