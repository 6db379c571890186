#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/RptResults.h"

// The lines of the host's command language that an inspection report sends while it is open ("DT",
// "FM") and returns to its caller ("DV", "ID", "RP").
namespace tolvane::report {

// The report dialog's six column title slots: each holds a column index (0 to 6) or -1 when empty.
inline constexpr std::size_t ColumnSlotCount = 6;
using ColumnSlots = std::array<int16_t, ColumnSlotCount>;

// The host's result array as the dialog keeps it: 18 rows by 6 value kinds.
inline constexpr int16_t ValueRows = 18;
inline constexpr int16_t ValueKinds = 6;
using ResultValues = std::array<std::array<double, ValueKinds>, ValueRows>;

// The row whose tolerance the host recomputes after a change of X, Y, Z or DI.
inline constexpr int16_t PositionRow = 9;
// The identification text of an "ID" line is cut to this many characters.
inline constexpr std::size_t MaxIdentificationLength = 75;

// The indexes of the selected rows in report order.
std::vector<int16_t> SelectedRowsInOrder(const RptResults& model);

// The check boxes that add a flag to the report format.
struct ReportFlags {
    bool featureName = false;    // "%"
    bool featureType = false;    // "?"
    bool seqNum = false;         // "#"
    bool columnHeadings = false; // "&" when NOT checked
    bool graph = false;          // "!"
    bool charClass = false;      // "^"
};

// The description of one printed report: the flags, the column mnemonics of the used slots, ":" and
// the selected rows in report order separated by "," ("PS" written "TP"): #ANPMDO:X,Y,TP.
std::string ReportFormat(const ReportFlags& flags, const ColumnSlots& columns, const RptResults& model);

// "RP " + format: the report the caller records.
std::string ReportLine(std::string_view format);
// "FM 0," + format: the preview the dialog has the host draw.
std::string PreviewLine(std::string_view format);
// "DT " + the DA row: has the host recompute the deviation of that row ("DT 9": the position row).
std::string DeviationLine(int16_t daRow);
// "DV " + DA row + "," + value kind + "," + the value as the host writes numbers.
std::string ValueLine(int16_t daRow, int16_t kind, double value);
// "ID " + the identification text (at most 75 characters).
std::string IdentificationLine(std::string_view text);

// What the dialog hands back after OK or Repeat.
struct ReportOutcome {
    const ResultValues& startValues; // the values when the dialog opened
    const ResultValues& values;      // the values now
    bool identification = false;     // identification check box
    std::string_view identificationText;
    bool showValues = false; // values check box
    std::string_view format; // ReportFormat of the format page's layout
};

// The returned lines in their order: a "DV" line for every nominal, plus and minus value that differs
// from its start value (by DA row, then kind 1, 2, 3), the "ID" line when the identification is
// checked and not empty, the "RP" line when the values are printed.
std::vector<std::string> ReturnedLines(const ReportOutcome& outcome);

} // namespace tolvane::report
