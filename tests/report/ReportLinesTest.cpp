/*
 * Checks the text lines a report returns to the host: the format string built from the flags, the
 * six column slots and the selected rows, its RP and FM forms, the single DT, DV and ID lines, and
 * ReturnedLines, which compares start and current values. Each test runs on the ReportTest
 * fixture, so resource strings are loaded and the registry is empty.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "report/ReportLines.h"
#include "report/RptResults.h"

namespace tolvane::test {
namespace {

using namespace report;
using LinesTest = ReportTest;
using Lines = std::vector<std::string>;

// A model with these rows selected at orders 0, 1, 2 ...
RptResults ModelWithRows(std::initializer_list<const char*> rows) {
    // Giving the rows orders 0, 1, 2 in list order is enough: each move only shifts rows at or
    // after the new order, so rows placed earlier keep theirs and the list order becomes the
    // report order.
    RptResults model;
    int16_t order = 0;
    for (const char* mnemonic : rows) {
        const int16_t row = model.RowMnemonicToIndex(mnemonic);
        model.SetRowSelected(row, true);
        model.SetRowOrder(row, order++);
    }
    return model;
}

// Slot i names column i here, so the format lists A, N, P, M, D, O in slot order; a -1 slot adds
// no letter.
constexpr ColumnSlots AllValueColumns{0, 1, 2, 3, 4, 5};
constexpr ColumnSlots NoColumns{-1, -1, -1, -1, -1, -1};

TEST_F(LinesTest, TheReportFormat) {
    ReportFlags seqAndHeadings;
    seqAndHeadings.seqNum = true;
    seqAndHeadings.columnHeadings = true;
    ReportFlags seqOnly;
    seqOnly.seqNum = true;
    ReportFlags headingsOnly;
    headingsOnly.columnHeadings = true;
    const ReportFlags all{true, true, true, false, true, true};
    const ReportFlags none;

    // The cases show '#' with the sequence number, '&' in the seqOnly and none cases but not where
    // column headings are set, column 6 printed as B, a repeated slot repeating its letter, and
    // row PS written as TP.
    const struct {
        ReportFlags flags;
        ColumnSlots columns;
        std::initializer_list<const char*> rows;
        const char* format;
    } cases[] = {
        {seqAndHeadings, AllValueColumns, {"X", "Y", "PS"}, "#ANPMDO:X,Y,TP"},
        {seqOnly, AllValueColumns, {"X", "Y", "PS"}, "#&ANPMDO:X,Y,TP"},
        {headingsOnly, NoColumns, {}, ":"},
        {none, NoColumns, {}, "&:"},
        {all, NoColumns, {"DI"}, "%?#&!^:DI"},
        {headingsOnly, {0, -1, 6, 6, -1, 4}, {"R"}, "ABBD:R"},
        {headingsOnly, {6, -1, -1, -1, -1, -1}, {"A'", "AN'", "A", "AN"}, "B:A',AN',A,AN"},
        {headingsOnly, {3, 2, -1, -1, -1, -1}, {"PE", "PA", "PS", "RO", "FM"}, "MP:PE,PA,TP,RO,FM"},
        {headingsOnly, AllValueColumns, {"MR", "R", "K"}, "ANPMDO:MR,R,K"},
    };
    for (const auto& c : cases) {
        const RptResults model = ModelWithRows(c.rows);
        const std::string format = ReportFormat(c.flags, c.columns, model);
        EXPECT_EQ(format, c.format);
        // ReportLine and PreviewLine only put RP and FM 0, in front of the format.
        EXPECT_EQ(ReportLine(format), std::string("RP ") + c.format);
        EXPECT_EQ(PreviewLine(format), std::string("FM 0,") + c.format);
    }
}

// Only the order values count: PS, given order 2, comes first as TP, ahead of Z and I; later moves
// may shift orders already set, but not their relative order.
TEST_F(LinesTest, RowsAreListedByOrderWhereverTheSelectedOnesStand) {
    RptResults model;
    // Selected rows at orders 7, 2 and 15, unselected rows between them.
    const struct {
        const char* mnemonic;
        int16_t order;
    } picks[] = {{"Z", 7}, {"PS", 2}, {"I", 15}};
    for (const auto& p : picks) {
        const int16_t row = model.RowMnemonicToIndex(p.mnemonic);
        model.SetRowSelected(row, true);
        model.SetRowOrder(row, p.order);
    }
    ReportFlags flags;
    flags.columnHeadings = true;
    EXPECT_EQ(ReportFormat(flags, {1, -1, -1, -1, -1, -1}, model), "N:TP,Z,I");
}

// Numbers are written without a leading zero and tiny ones in exponent form, so 0.5 gives .5 and
// 0.00001 gives 1E-05; PositionRow is written as host row 9.
TEST_F(LinesTest, SingleLines) {
    const struct {
        std::string line;
        const char* expected;
    } cases[] = {
        {DeviationLine(0), "DT 0"},
        {DeviationLine(17), "DT 17"},
        {DeviationLine(PositionRow), "DT 9"},
        {ValueLine(2, 1, 10.5), "DV 2,1,10.5"},
        {ValueLine(5, 2, 0.5), "DV 5,2,.5"},
        {ValueLine(5, 3, -0.25), "DV 5,3,-.25"},
        {ValueLine(9, 2, 0.00001), "DV 9,2,1E-05"},
        {ValueLine(17, 1, 0), "DV 17,1,0"},
        {ValueLine(0, 1, 1250), "DV 0,1,1250"},
        {ValueLine(3, 1, -12.0625), "DV 3,1,-12.0625"},
        {IdentificationLine("LOT 4711"), "ID LOT 4711"},
        {IdentificationLine(""), "ID "},
        {IdentificationLine(std::string(80, 'x')),
         "ID xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.line, c.expected);
    }
    // The cut counts characters, never splitting one.
    std::string umlauts;
    for (int i = 0; i < 80; ++i) {
        umlauts += "\xC3\xA4";
    }
    // Eighty two-byte characters make 160 bytes; the expected text keeps the first 150 bytes,
    // which are 75 whole characters.
    EXPECT_EQ(IdentificationLine(umlauts), "ID " + umlauts.substr(0, 150));
}

struct Change {
    int16_t row;
    int16_t kind;
    double value;
};

// Each cell starts as row * 10 + kind, so start values differ, e.g. row 2 kind 1 holds 21, which
// is why setting it back to 21 counts as no change.
ResultValues StartValues() {
    ResultValues values{};
    for (int16_t row = 0; row < ValueRows; ++row) {
        for (int16_t kind = 0; kind < ValueKinds; ++kind) {
            values[row][kind] = row * 10 + kind;
        }
    }
    return values;
}

// The cases show DV lines sorted by row then kind, then the ID line, then the RP line; kinds 0, 4
// and 5 never give a DV line, the ID line needs the box checked and a non-empty text, and the RP
// line comes only with showValues.
TEST_F(LinesTest, ReturnedLinesInTheirOrder) {
    const struct {
        const char* name;
        std::vector<Change> changes;
        bool identification;
        const char* text;
        bool showValues;
        Lines expected;
    } cases[] = {
        {"nothing", {}, false, "", false, {}},
        {"one nominal", {{2, 1, 10.5}}, true, "LOT 7", true, {"DV 2,1,10.5", "ID LOT 7", "RP #:X"}},
        {"changed back", {{2, 1, 10.5}, {2, 1, 21}}, false, "", true, {"RP #:X"}},
        {"bilateral plus", {{2, 2, 0.5}, {2, 3, 0.5}}, false, "", false, {"DV 2,2,.5", "DV 2,3,.5"}},
        {"by row then kind",
         {{9, 2, 0.05}, {2, 3, -0.25}, {2, 1, 0}, {0, 1, 0.00001}, {17, 3, 2}},
         false,
         "",
         false,
         {"DV 0,1,1E-05", "DV 2,1,0", "DV 2,3,-.25", "DV 9,2,.05", "DV 17,3,2"}},
        {"computed kinds", {{2, 0, 1}, {2, 4, 1}, {2, 5, 1}}, false, "", false, {}},
        {"empty identification", {}, true, "", true, {"RP #:X"}},
        {"unchecked identification", {}, false, "LOT 7", false, {}},
    };
    for (const auto& c : cases) {
        const ResultValues start = StartValues();
        ResultValues now = start;
        for (const Change& change : c.changes) {
            now[change.row][change.kind] = change.value;
        }
        const std::string format = "#:X";
        const ReportOutcome outcome{start, now, c.identification, c.text, c.showValues, format};
        EXPECT_EQ(ReturnedLines(outcome), c.expected) << c.name;
    }
}

// A value the host could not compute (NaN) is no change while it stays so.
TEST_F(LinesTest, AnUncomputedValueThatStaysSoIsNoChange) {
    // NaN never equals itself, so a plain comparison would report row 4 kind 1; only row 6 kind 3,
    // going from NaN to 0.125, is returned, and with showValues off no RP line follows.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ResultValues start = StartValues();
    start[4][1] = nan;
    start[6][3] = nan;
    ResultValues now = start;
    now[6][3] = 0.125;
    const ReportOutcome outcome{start, now, false, "", false, ""};
    EXPECT_EQ(ReturnedLines(outcome), (Lines{"DV 6,3,.125"}));
}

} // namespace
} // namespace tolvane::test
