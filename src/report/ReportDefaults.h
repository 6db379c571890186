#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportLines.h"
#include "report/RptResults.h"

// The operator's usual report choices, kept in the registry below the host's user key in the key
// "InspectionDefaults" (docs/report-defaults.md): the headings, the columns for limit or bilateral
// tolerancing and the rows per feature type. Only four headings are ever written back; the column
// and row lists are maintained outside the server, so a bad entry in them ends the report with a
// run-time error that names the key, the value and the entry.
namespace tolvane::report {

// The report dialog's four row title slots: each holds a row index (0 to 19) or -1 when empty.
inline constexpr std::size_t RowSlotCount = 4;
using RowSlots = std::array<int16_t, RowSlotCount>;

// The states of the heading check boxes.
struct ReportHeadings {
    bool featureName = false;
    bool featureType = false;
    bool seqNum = false;
    bool idData = false;
    bool showValues = false;
    bool columnTitles = false;
    bool showGraph = false;

    bool operator==(const ReportHeadings&) const = default;
};

// The rows and columns that Repeat hands to the next report of the same relation dialog, which owns
// them. While nothing is kept the next report starts from the registry; once kept, both the columns
// and the rows come from here (no rows included).
struct RepeatLayout {
    std::vector<int16_t> colSaveColumns; // the six column slot tags, in slot order
    std::vector<int16_t> colSaveRows;    // the selected rows, in report order

    bool Kept() const { return !colSaveColumns.empty() || !colSaveRows.empty(); }
};

// What the defaults depend on besides the registry.
struct DefaultsContext {
    std::string userKey;           // the host context's UserKey
    int16_t mode = 0;              // report kind: below 5000 a feature report, which may show a graph
    int16_t featureType = 0;       // feature type code of the result: chooses the rows key
    bool limitTolerancing = false; // the core data's LimitTolerancing
    int16_t axisCode = 0;          // the core data's s1: resolves the placeholders "1", "2", "3"
};

// The dialog's starting choices; the rows and column marks are set in the model.
struct ReportDefaults {
    ReportHeadings headings;
    ColumnSlots columns{-1, -1, -1, -1, -1, -1};
    RowSlots rows{-1, -1, -1, -1};
};

// userKey + "\InspectionDefaults", relative to the server's root key.
std::string DefaultsKey(std::string_view userKey);
// The key name below DefaultsKey that holds the rows of a feature type code; "" for the codes whose
// rows are read from DefaultsKey itself.
std::string_view RowsTypeName(int32_t code);

// Reads the headings, and the columns and rows unless `repeat` holds those of the previous run, and
// marks them in the model (which must be new). Raises the registry's error 5001 for a key that
// cannot be opened, and error 380 for a stored list that names an unknown row or column or holds
// more than six columns.
ReportDefaults LoadReportDefaults(const DefaultsContext& context, const RepeatLayout& repeat,
                                  RptResults& model);

// The defaults step of a report: the defaults, or nothing when they cannot be loaded. The stored
// defaults are maintained outside the server, so a bad one ends the report quietly (result 2) and
// the reason goes to the diagnostic log for the person who keeps the registry.
std::optional<ReportDefaults> TryLoadReportDefaults(const DefaultsContext& context,
                                                    const RepeatLayout& repeat, RptResults& model);

// Writes the four headings the operator may change: "IDData", "DisplayValues", "ColumnTitles" and
// "FeatureGraph". Raises error 5001 or 5002 when the key cannot be opened or a value not written.
void SaveReportHeadings(std::string_view userKey, const ReportHeadings& headings);

// Replaces the layout by the six column slot tags and the selected rows in report order. Both must be
// the format page's: where the nominals page has put its own columns and rows, restore the format
// layout first, so that the next run does not start with the nominals columns.
void KeepRepeatLayout(const ColumnSlots& columns, const RptResults& model, RepeatLayout& repeat);

} // namespace tolvane::report
