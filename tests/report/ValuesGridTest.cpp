/*
 * Tests the values grid through the GridTest fixture. The fixture starts a scripted host from JSON
 * core data, records the lines sent to the host, and exposes the report model. Each core data row
 * holds six values: actual, nominal, plus, minus, deviation and out of tolerance, indexed as
 * Values()[row][kind]. "DT n" asks the host to compute row n, and "FM 0,<format>" sends the report
 * format as a preview. The tests cover locale formatting and parsing, loading, automatic nominals,
 * scrolling, cell contents, column and row pickers, committing cells, key moves, the nominals
 * layout and Cancel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridFixture.h"
#include "host/FeatureLibrary.h"
#include "platform/Locale.h"
#include "report/AutomaticNominals.h"
#include "report/ValueText.h"

namespace tolvane::test {
namespace {

using namespace report;
using Lines = std::vector<std::string>;

// Angle row A (DA 1), X, Y (out of tolerance by .2), Z, the position row PS (DA 9); 4 linear and 2
// angular decimals.
constexpr const char* World = R"({
    "coreData": {"S6A": [6, 4, 2], "s": {
        "1": [30.125, 30, 0.5, 0.5, 0, 0],
        "2": [10.02, 10, 0.05, 0.05, 0, 0],
        "3": [20.3, 20, 0.1, 0.1, 0, 0],
        "4": [5, 5, 0.1, 0.1, 0, 0],
        "9": [0.3, 0, 0.25, 0, 0, 0]}},
    "featureLibrary": {"activePlane": "ZX"}
})";

// The extra members go in before World's final '}', as siblings of coreData and featureLibrary.
// For example, a "lines" member that scripts host replies ends up beside them.
std::string WorldWith(const std::string& extra) {
    std::string world = World;
    return world.substr(0, world.rfind('}')) + "," + extra + "}";
}

// LoadValues is expected to send one "DT n" for every value row, from 0 up to ValueRows - 1, in
// that order.
Lines DeviationLines() {
    Lines lines;
    for (int row = 0; row < ValueRows; ++row)
        lines.push_back("DT " + std::to_string(row));
    return lines;
}

// The cases pin the rounding: halves round away from zero, so 0.125 gives "0.13" and -30.125 gives
// "-30.13". Zero or negative decimals still keep the point, giving "2." and "7.". A negative value
// that rounds to zero shows no sign. LCID 1031 gives a decimal comma and 1033 a point.
TEST_F(GridTest, ValuesShowWithTheirDecimalsInTheLocale) {
    const platform::LocaleSettings german = platform::LocaleForLcid(1031);
    const struct {
        double value;
        int16_t decimals;
        bool decimalComma;
        const char* text;
    } cases[] = {
        {1.5, 4, false, "1.5000"},
        {-0.25, 4, false, "-0.2500"},
        {2, 0, false, "2."},
        {1234.5, 2, false, "1234.50"},
        {0.125, 2, false, "0.13"},
        {1.5, 3, true, "1,500"},
        {7, -1, false, "7."},
        {30.125, 2, false, "30.13"},
        {-30.125, 2, false, "-30.13"},
        {9.9996, 3, false, "10.000"},
        {-0.00004, 4, false, "0.0000"},
        {0.05, 1, false, "0.1"},
        {1e20, 1, false, "100000000000000000000.0"},
        {123456.7, 0, false, "123457."},
    };
    for (const auto& c : cases) {
        platform::ScopedLocale locale(c.decimalComma ? german : platform::LocaleForLcid(1033));
        EXPECT_EQ(FormatValue(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    // Empty or non-numeric text reads as 0. Under the comma locale, "1,5" reads as 1.5.
    const struct {
        const char* typed;
        bool decimalComma;
        double value;
    } typed[] = {
        {"", false, 0}, {"abc", false, 0}, {"-.5", false, -0.5}, {"1,5", true, 1.5}, {"12", true, 12}};
    for (const auto& t : typed) {
        platform::ScopedLocale locale(t.decimalComma ? german : platform::LocaleForLcid(1033));
        EXPECT_EQ(ReadTypedValue(t.typed), t.value) << t.typed;
    }
    // Rows 1 and 7 take the angular count (2) and rows 2 and 8 the linear count (4).
    EXPECT_EQ(DecimalsOf(1, 4, 2), 2);
    EXPECT_EQ(DecimalsOf(7, 4, 2), 2);
    EXPECT_EQ(DecimalsOf(2, 4, 2), 4);
    EXPECT_EQ(DecimalsOf(8, 4, 2), 4);
}

TEST_F(GridTest, LoadingHasTheHostComputeEveryRow) {
    Start(World);
    grid->LoadValues();
    EXPECT_EQ(TakeSent(), DeviationLines());
    const ResultValues& values = grid->Values();
    // The deviation is actual minus nominal, 10.02 - 10 = 0.02. Row 2 is within ±0.05, so its
    // out-of-tolerance value is 0.
    EXPECT_DOUBLE_EQ(values[2][4], 10.02 - 10);
    EXPECT_EQ(values[2][5], 0);
    // The out-of-tolerance value is the excess over the upper limit: 20.3 - (20 + 0.1) = 0.2.
    EXPECT_DOUBLE_EQ(values[3][5], 20.3 - 20.1);
    // The start values are the core data's before any line.
    EXPECT_EQ(grid->StartValues()[3][4], 0);
    EXPECT_EQ(grid->StartValues()[3][1], 20);
}

TEST_F(GridTest, AFailedDeviationLineKeepsTheStoredDeviation) {
    // Status 1 makes the host fail the line "DT 3" only, so row 3 keeps its stored deviation of 0
    // while row 2 is still computed.
    Start(WorldWith(R"("lines": [{"match": "^DT 3$", "status": 1}])"));
    grid->LoadValues();
    EXPECT_EQ(grid->Values()[3][4], 0);
    EXPECT_DOUBLE_EQ(grid->Values()[2][4], 10.02 - 10);
}

// The feature type picks which library values become nominals, as pairs of row and value. The
// first position fills rows 2 to 4 and the direction fills rows 14 to 16. Row 6 always gets half
// of row 5, so 12 gives 6, 28 gives 14 and 14 gives 7. A step cylinder of type 12 negates the
// direction, and type 10 uses the third position and diameter2. Teach mode yields nothing.
TEST_F(GridTest, AutomaticNominalsFollowTheFeatureType) {
    using N = std::vector<AutomaticNominal>;
    const std::string library = R"("featureLibrary": {"autoMode": true, "firstPosition": [1, 2, 3],
        "thirdPosition": [7, 8, 9], "direction": [0, 0.6, 0.8], "diameter": 12, "diameter2": 14,
        "offset": 0.5 %s})";
    const struct {
        const char* extra;
        int16_t type;
        N nominals;
    } cases[] = {
        {"", 1, {{2, 1}, {3, 2}, {4, 3}}},
        {"", 2, {{14, 0}, {15, 0.6}, {16, 0.8}}},
        {"", 3, {{2, 1}, {3, 2}, {4, 3}, {14, 0}, {15, 0.6}, {16, 0.8}}},
        {"", 5, {{2, 1}, {3, 2}, {4, 3}, {5, 12}, {6, 6}}},
        {"", 11, {{14, 0}, {15, 0.6}, {16, 0.8}, {5, 12}, {6, 6}}},
        {"", 14, {{14, 0}, {15, 0.6}, {16, 0.8}, {7, 0.5}}},
        {"", 17, {{2, 1}, {3, 2}, {4, 3}, {5, 28}, {6, 14}, {7, 0.5}, {17, 12}}},
        {"", 21, {{5, 12}, {6, 6}}},
        {"", 19, {}},
        {", \"typeIsStepCylinder\": true",
         12,
         {{2, 1}, {3, 2}, {4, 3}, {14, -0.0}, {15, -0.6}, {16, -0.8}, {5, 12}, {6, 6}}},
        {", \"typeIsStepCylinder\": true",
         10,
         {{2, 7}, {3, 8}, {4, 9}, {14, 0}, {15, 0.6}, {16, 0.8}, {5, 14}, {6, 7}}},
        {", \"teachMode\": true", 1, {}},
    };
    for (const auto& c : cases) {
        char json[600];
        // The %s at the end of the featureLibrary object takes each case's extra members.
        std::snprintf(json, sizeof json, library.c_str(), c.extra);
        Start(WorldWith(json));
        EXPECT_EQ(AutomaticNominals(host::FeatureLibrary::Create(), c.type), c.nominals) << c.type << c.extra;
    }
    Start(World); // automatic mode off
    EXPECT_TRUE(AutomaticNominals(host::FeatureLibrary::Create(), 1).empty());
}

TEST_F(GridTest, AutomaticNominalsGoToTheCoreDataAndBecomeChanges) {
    // In automatic mode, LoadValues writes the first position's x value, 10.5, into row 2's
    // nominal in both the core data and the grid. StartValues keeps 10, so Cancel can restore it.
    Start(WorldWith(R"("featureLibrary": {"autoMode": true, "firstPosition": [10.5, 20, 5]})"), 1);
    grid->LoadValues();
    EXPECT_EQ(CoreValue(2, 1), 10.5);
    EXPECT_EQ(grid->Values()[2][1], 10.5);
    EXPECT_EQ(grid->StartValues()[2][1], 10);
    // The deviation is the host's against the new nominal.
    EXPECT_DOUBLE_EQ(grid->Values()[2][4], 10.02 - 10.5);
}

// The scroll maximum is the selected row count minus 3. The grid shows four rows, so the last top
// row leaves one empty row: 5 rows give 2 and 20 give 17. Counts under 4 give 0.
TEST_F(GridTest, TheScrollRangeLeavesOneEmptyRowAtTheEnd) {
    Start(World);
    const struct {
        int selected;
        int16_t max;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {20, 17}};
    for (const auto& c : cases) {
        RptResults fresh;
        // Each case starts from an empty model so earlier selections don't add up.
        model = fresh;
        for (int16_t row = 0; row < c.selected; ++row)
            model.SetRowSelected(row, true);
        EXPECT_EQ(grid->ScrollMax(), c.max) << c.selected;
    }
    model = RptResults();
    SelectRows({"X", "Y", "Z", "DI", "PS"});
    grid->LoadValues();
    // A request past the maximum clamps, so 5 rows stop at top row 2 with the empty row last.
    grid->ScrollTo(5);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(RowTitles(), (Lines{"Z:", "DI:", "PS:", "(none):"}));
    // The empty row after the last real one carries tag -1.
    EXPECT_EQ(grid->Rows()[3].tag, -1);
}

TEST_F(GridTest, ScrollingSendsNoPreviewButEveryOtherRefreshDoes) {
    Start(World);
    SelectRows({"X", "Y", "Z", "DI", "PS"});
    SetColumns({"A", "N"});
    grid->LoadValues();
    TakeSent();
    grid->ScrollTo(1);
    EXPECT_TRUE(TakeSent().empty());
    grid->Refresh();
    // The row PS appears as TP in the sent format.
    EXPECT_EQ(TakeSent(), Lines{"FM 0,#AN:X,Y,Z,DI,TP"});
    flags.columnHeadings = false;
    grid->ChooseColumn(2, "Deviation");
    // With column headings off, the format gains '&' after '#'.
    EXPECT_EQ(TakeSent(), Lines{"FM 0,#&AND:X,Y,Z,DI,TP"});
}

TEST_F(GridTest, CellsByColumnKindAndRowKind) {
    Start(World);
    SelectRows({"X", "PS", "A", "Y"});
    SetColumns({"A", "N", "P", "M", "D", "O"});
    grid->LoadValues();
    grid->Refresh();
    using C = GridCell;
    // Each cell pairs its text with a flag. The flag is set on the actual, deviation and
    // out-of-tolerance cells, and on the position row's empty cells.
    const std::array<C, 6> x{C{"10.0200", true}, C{"10.0000", false}, C{"0.0500", false},
                             C{"0.0500", false}, C{"0.0200", true},   C{"0.0000", true}};
    // On the position row, the D slot shows the actual 0.3 and O shows 0.3 - 0.25 = 0.05.
    const std::array<C, 6> ps{C{"", true}, C{"", true},       C{"0.2500", false},
                              C{"", true}, C{"0.3000", true}, C{"0.0500", true}};
    // Angle row A uses 2 decimals, so 30.125 shows as "30.13".
    const std::array<C, 6> angle{C{"30.13", true}, C{"30.00", false}, C{"0.50", false},
                                 C{"0.50", false}, C{"0.13", true},   C{"0.00", true}};
    EXPECT_EQ(grid->Rows()[0].cells, x);
    EXPECT_EQ(grid->Rows()[1].cells, ps);
    EXPECT_EQ(grid->Rows()[2].cells, angle);
    // Red exactly where the host found the value out of tolerance.
    EXPECT_FALSE(grid->Rows()[0].red);
    EXPECT_TRUE(grid->Rows()[1].red);
    EXPECT_FALSE(grid->Rows()[2].red);
    EXPECT_TRUE(grid->Rows()[3].red);

    // A blank column "B" and an empty slot "" both give default cells.
    SetColumns({"B", "", "D"});
    grid->Refresh();
    EXPECT_EQ(grid->Rows()[0].cells[0], C{});
    EXPECT_EQ(grid->Rows()[0].cells[1], C{});
    EXPECT_EQ(grid->Rows()[0].cells[2], (C{"0.0200", true}));
}

// A column picker lists the kinds no other slot shows, then Blank and "(none)". Column indices run
// A=0, N=1, P=2, M=3, D=4, O=5, B=6, with -1 for an empty slot.
TEST_F(GridTest, ColumnPickersOfferWhatNoOtherSlotShows) {
    Start(World);
    SetColumns({"A", "N", "B", "B"});
    grid->Refresh();
    const Lines allButActualAndNominal{"Plus Tol", "Minus Tol", "Deviation", "Out Tol", "Blank", "(none)"};
    PickerEntries picker = grid->ColumnPicker(4);
    EXPECT_EQ(picker.entries, allButActualAndNominal);
    // Empty slot 4 selects "(none)", the sixth entry.
    EXPECT_EQ(picker.selected, 5);
    picker = grid->ColumnPicker(1);
    EXPECT_EQ(picker.entries,
              (Lines{"Nominal", "Plus Tol", "Minus Tol", "Deviation", "Out Tol", "Blank", "(none)"}));
    EXPECT_EQ(picker.selected, 0);
    EXPECT_EQ(grid->ColumnPicker(2).selected, 4);

    // Choosing frees the slot's old column for the others.
    grid->ChooseColumn(1, "Deviation");
    EXPECT_EQ(grid->Columns(), (ColumnSlots{0, 4, 6, 6, -1, -1}));
    EXPECT_TRUE(model.GetColSelected(4));
    EXPECT_FALSE(model.GetColSelected(1));
    grid->ChooseColumn(0, "(none)");
    EXPECT_EQ(grid->Columns()[0], -1);
    EXPECT_FALSE(model.GetColSelected(0));
    EXPECT_EQ(grid->ColumnTitle(0), "(none)");
    EXPECT_EQ(grid->ColumnPicker(5).entries,
              (Lines{"Actual", "Nominal", "Plus Tol", "Minus Tol", "Out Tol", "Blank", "(none)"}));
}

// Under limit tolerancing, plus and minus become Upper and Lower Limit, and Nominal and Deviation
// are not offered.
TEST_F(GridTest, LimitTolerancingOffersNeitherNominalNorDeviation) {
    Start(WorldWith(R"("coreData": {"limitTolerancing": true})"));
    model.SetTolMode(true);
    grid->Refresh();
    EXPECT_EQ(grid->ColumnPicker(0).entries,
              (Lines{"Actual", "Upper Limit", "Lower Limit", "Out Tol", "Blank", "(none)"}));
}

TEST_F(GridTest, RowPickers) {
    Start(World);
    SelectRows({"X", "Y", "Z", "DI", "PS"});
    grid->Refresh();
    PickerEntries picker = grid->RowPicker(1);
    EXPECT_EQ(picker.entries[picker.selected], "Y");
    EXPECT_EQ(std::count(picker.entries.begin(), picker.entries.end(), "X"), 0);
    // The picker holds the 20 rows minus the 5 in use, plus the slot's own row and "(none)": 17
    // entries.
    EXPECT_EQ(picker.entries.size(), 20u - 5u + 1u + 1u);
    EXPECT_EQ(picker.entries.back(), "(none)");

    // None on a used row: the row leaves the report and the rows below move up.
    grid->ChooseRow(1, "(none)");
    EXPECT_FALSE(model.GetRowSelected(model.RowMnemonicToIndex("Y")));
    // A removed row goes to the end of the order (19) and the rows below it move up.
    EXPECT_EQ(model.GetRowOrder(model.RowMnemonicToIndex("Y")), 19);
    EXPECT_EQ(RowTitles(), (Lines{"X:", "Z:", "DI:", "PS:"}));
    EXPECT_EQ(grid->Format(), "#:X,Z,DI,TP");

    // A row picked on the empty row after the last one.
    grid->ScrollTo(1);
    EXPECT_EQ(RowTitles(), (Lines{"Z:", "DI:", "PS:", "(none):"}));
    picker = grid->RowPicker(3);
    EXPECT_EQ(picker.entries[picker.selected], "(none)");
    grid->ChooseRow(3, "RD");
    EXPECT_EQ(model.GetRowOrder(model.RowMnemonicToIndex("RD")), 4);
    EXPECT_EQ(RowTitles(), (Lines{"Z:", "DI:", "PS:", "RD:"}));
    // RD takes order 4, so the report has 5 rows again and a scroll maximum of 5 - 3 = 2.
    EXPECT_EQ(grid->ScrollMax(), 2);

    // Replacing a row puts the new one in its place.
    grid->ChooseRow(0, "A'");
    EXPECT_EQ(grid->Format(), "#:X,A',DI,TP,RD");
    EXPECT_FALSE(model.GetRowSelected(model.RowMnemonicToIndex("Z")));
}

TEST_F(GridTest, CommittingANominalOrTolerance) {
    const struct {
        const char* name;
        const char* extra;
        const char* row;
        const char* column;
        const char* typed;
        Lines sent;
        // A changed nominal is recomputed with "DT 3", and the position row is recomputed with "DT
        // 9" afterwards. The new deviation is 20.3 - 20.25 = 0.05.
        std::vector<std::array<double, 4>> core; // row, kind, core data value, grid value
    } cases[] = {
        {"nominal",
         "",
         "Y",
         "N",
         "20.25",
         {"DT 3", "FM 0,#NPM:Y,PE", "DT 9", "FM 0,#NPM:Y,PE"},
         {{3, 1, 20.25, 20.25}, {3, 4, 0.05, 0.05}, {3, 5, 0, 0}}},
        {"unchanged nominal", "", "Y", "N", "20.0000", {"DT 9", "FM 0,#NPM:Y,PE"}, {{3, 1, 20, 20}}},
        {"bilateral plus",
         "",
         "Y",
         "P",
         "0.5",
         {"DT 3", "FM 0,#NPM:Y,PE", "DT 9", "FM 0,#NPM:Y,PE"},
         {{3, 2, 0.5, 0.5}, {3, 3, 0.5, 0.5}, {3, 5, 0, 0}}},
        {"limit plus",
         R"("coreData": {"limitTolerancing": true, "s": {"10": [1, 0, 2, 0.5, 0, 0]}})",
         "PE",
         "P",
         "3",
         {"DT 10", "FM 0,#NPM:Y,PE"},
         {{10, 2, 3, 3}, {10, 3, 0.5, 0.5}}},
        {"minus",
         R"("coreData": {"s": {"10": [1, 0, 2, 0.5, 0, 0]}})",
         "PE",
         "M",
         "1",
         {},
         {{10, 3, 0.5, 0.5}}},
        {"refused by the host",
         R"("lines": [{"match": "^DT 3$", "status": 1}])",
         "Y",
         "N",
         "21",
         {"DT 3", "DT 9", "FM 0,#NPM:Y,PE"},
         {{3, 1, 21, 20}}},
    };
    // In these cases a bilateral plus sets minus to match and a limit plus leaves minus alone. The
    // minus cell commits nothing. When the host refuses, the core data takes the value but the
    // grid keeps 20.
    for (const auto& c : cases) {
        Start(c.extra[0] ? WorldWith(c.extra) : World);
        SelectRows({"Y", "PE"});
        SetColumns({"N", "P", "M"});
        grid->LoadValues();
        grid->Refresh();
        TakeSent();
        const int16_t gridRow = std::string(c.row) == "Y" ? 0 : 1;
        // Columns N, P and M occupy slots 0 to 2, which are one less than their model indices 1 to
        // 3.
        const int16_t slot = model.ColMnemonicToIndex(c.column) - 1;
        // A cell number is the grid row times six plus the slot.
        grid->CommitCell(static_cast<int16_t>(gridRow * 6 + slot), c.typed);
        EXPECT_EQ(TakeSent(), c.sent) << c.name;
        for (const auto& v : c.core) {
            const int row = static_cast<int>(v[0]), kind = static_cast<int>(v[1]);
            EXPECT_NEAR(CoreValue(row, kind), v[2], 1e-12) << c.name << " core " << row << "," << kind;
            EXPECT_NEAR(grid->Values()[row][kind], v[3], 1e-12) << c.name << " grid " << row << "," << kind;
        }
    }
}

TEST_F(GridTest, LeavingAPositionCellHasTheHostRecomputeThePosition) {
    // The scripted reply to "DT 9" replaces row 9's values, so the recompute becomes visible.
    Start(WorldWith(R"("lines": [{"match": "^DT 9$", "s": {"9": [0.4, 0, 0.35, 0, 0, 0]}}])"));
    SelectRows({"X", "PS", "R", "Z"});
    SetColumns({"A", "P"});
    grid->LoadValues();
    grid->Refresh();
    TakeSent();
    const struct {
        int16_t cell;
        Lines sent;
    } cases[] = {
        {0, {"DT 9", "FM 0,#AP:X,TP,R,Z"}},         // the actual of X: locked, unchanged
        {6 * 3 + 1, {"DT 9", "FM 0,#AP:X,TP,R,Z"}}, // the plus tolerance of Z, unchanged
        {6 * 2, {}},                                // R is no position input
        {6 * 1 + 1, {}},                            // PS itself
        {6 * 1 + 3, {}},                            // an empty slot
    };
    // Committing X's actual or Z's plus tolerance, even unchanged, recomputes the position. R, PS
    // itself and an empty slot send nothing.
    for (const auto& c : cases) {
        grid->CommitCell(c.cell, grid->Rows()[c.cell / 6].cells[c.cell % 6].text);
        EXPECT_EQ(TakeSent(), c.sent) << c.cell;
    }
    EXPECT_EQ(grid->Values()[9][2], 0.35);
    // The new out-of-tolerance value is 0.4 - 0.35 = 0.05.
    EXPECT_NEAR(grid->Values()[9][5], 0.05, 1e-12);
    EXPECT_EQ(grid->Rows()[1].cells[1].text, "0.3500");
}

TEST_F(GridTest, LockedCellsKeepTheirValues) {
    Start(World);
    SelectRows({"PS", "Y"});
    SetColumns({"A", "N", "M", "D"});
    grid->LoadValues();
    grid->Refresh();
    for (int16_t slot = 0; slot < 6; ++slot)
        grid->CommitCell(slot, "");
    // With columns A, N, M and D, cell 6 + 3 is Y's deviation, whose flagged cell keeps its value.
    grid->CommitCell(6 + 3, "7");
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(CoreValue(9, kind), grid->StartValues()[9][kind]) << kind;
    EXPECT_EQ(CoreValue(3, 4), grid->Values()[3][4]);
}

TEST_F(GridTest, KeysMoveBetweenCellsAndScroll) {
    Start(World);
    // Eight rows give a scroll maximum of 8 - 3 = 5, and a page is four rows.
    SelectRows({"R", "A", "X", "Y", "Z", "DI", "RD", "AN"}); // scroll maximum 5
    grid->LoadValues();
    const struct {
        int16_t top;
        int16_t cell;
        GridKey key;
        int16_t newTop;
        int16_t focusCell;
        bool scrollBar;
    } cases[] = {
        {0, 8, GridKey::Up, 0, 2, false},
        {0, 2, GridKey::Up, 0, -1, true},
        {3, 2, GridKey::Up, 2, -1, true},
        {0, 8, GridKey::Down, 0, 14, false},
        {0, 20, GridKey::Down, 1, -1, true},
        {5, 20, GridKey::Down, 5, -1, true},
        // A page that scrolls leaves the cell for the scroll bar first; one that cannot keeps it.
        {3, 7, GridKey::PageUp, 0, -1, true},
        {5, 7, GridKey::PageUp, 1, -1, true},
        {0, 7, GridKey::PageUp, 0, -1, false},
        {0, 7, GridKey::PageDown, 4, -1, true},
        {3, 7, GridKey::PageDown, 5, -1, true},
        {5, 7, GridKey::PageDown, 5, -1, false},
    };
    for (const auto& c : cases) {
        grid->ScrollTo(c.top);
        TakeSent();
        // The key only tells: the grid scrolls once the focus has left the cell.
        const CellKeyResult result = grid->CellKeyUp(c.cell, c.key);
        EXPECT_EQ(grid->TopRow(), c.top);
        EXPECT_EQ(result.topRow, c.newTop) << c.top << " " << c.cell;
        EXPECT_EQ(result.focusCell, c.focusCell) << c.top << " " << c.cell;
        EXPECT_EQ(result.focusScrollBar, c.scrollBar) << c.top << " " << c.cell;
        EXPECT_TRUE(TakeSent().empty());
    }
    // Page Down with fewer rows than a page never goes below 0.
    model = RptResults();
    SelectRows({"X", "Y"});
    grid->ScrollTo(0);
    EXPECT_EQ(grid->CellKeyUp(0, GridKey::PageDown).topRow, 0);
}

// The nominals layout uses columns N, P, M and three blanks, and puts the active plane's axes
// first. Plane ZX with position row PS gives Z, X. Under MMC, plane XY gives DI, X, Y, and Y is
// not doubled. Without a position row the rows stay as they are.
TEST_F(GridTest, TheNominalsPageShowsNominalsAndThePlaneAxes) {
    const struct {
        const char* extra;
        std::initializer_list<const char*> rows;
        const char* format;
    } cases[] = {
        {R"("featureLibrary": {"activePlane": "ZX"})", {"R", "PS"}, "#NPMBBB:Z,X,R,TP"},
        {R"("featureLibrary": {"activePlane": "XY"}, "coreData": {"mmcTolerancing": true})",
         {"Y", "PS"},
         "#NPMBBB:DI,X,Y,TP"},
        {R"("featureLibrary": {"activePlane": "XY"})", {"R", "A"}, "#NPMBBB:R,A"},
    };
    for (const auto& c : cases) {
        Start(WorldWith(c.extra));
        SelectRows(c.rows);
        SetColumns({"A", "D", "", "O"});
        grid->LoadValues();
        grid->Refresh();
        const std::string formatLayout = grid->Format();
        TakeSent();
        grid->EnterNominalLayout(true);
        EXPECT_TRUE(grid->NominalLayout());
        EXPECT_EQ(grid->Format(), c.format);
        EXPECT_EQ(TakeSent(), Lines{std::string("FM 0,") + c.format});
        EXPECT_EQ(grid->ColumnTitle(3), "Blank");
        grid->RestoreFormatLayout();
        EXPECT_FALSE(grid->NominalLayout());
        EXPECT_EQ(grid->Format(), formatLayout);
        // The empty slot "" restores as -1, next to A (0), D (4) and O (5).
        EXPECT_EQ(grid->Columns(), (ColumnSlots{0, 4, -1, 5, -1, -1}));
        // Restoring again changes nothing.
        grid->RestoreFormatLayout();
        EXPECT_EQ(grid->Format(), formatLayout);
    }
}

TEST_F(GridTest, CancelWritesTheStartValuesBack) {
    Start(WorldWith(R"("featureLibrary": {"autoMode": true, "firstPosition": [1, 2, 3]})"), 1);
    SelectRows({"X", "Y"});
    SetColumns({"N", "P"});
    grid->LoadValues();
    grid->Refresh();
    grid->CommitCell(1, "0.7");
    grid->CommitCell(6, "25");
    // Every core value returns to its start value, including the automatic nominal: row 2 goes
    // back to 10, not the library's 1.
    grid->WriteBackStartValues();
    for (int row = 0; row < ValueRows; ++row)
        for (int kind = 0; kind < ValueKinds; ++kind)
            EXPECT_EQ(CoreValue(row, kind), grid->StartValues()[row][kind]) << row << "," << kind;
    EXPECT_EQ(CoreValue(2, 1), 10);
    EXPECT_EQ(CoreValue(3, 4), 0);
}

} // namespace
} // namespace tolvane::test
