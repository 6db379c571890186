/*
 * Builds the host command lines of an inspection report from the row and column model and the
 * dialog's values; nothing is kept between calls. ReportFormat turns the flag check boxes, the
 * used column slots and the selected rows, which SelectedRowsInOrder gives in report order, into
 * one format text. ReportLine and PreviewLine put their prefix in front of that text.
 * ReturnedLines compares each editable value with its value at opening, emits a "DV" line for each
 * change, then adds the "ID" and "RP" lines.
 */
#include "report/ReportLines.h"

#include <cmath>

#include "platform/Text.h"
#include "support/NumberText.h"

namespace tolvane::report {

namespace {

// The value kinds the operator can change: nominal, plus and minus tolerance.
constexpr int16_t EditableKinds[] = {1, 2, 3};

// A value the host could not compute (NaN) that stayed so is no change.
bool Changed(double start, double now) {
    // NaN never compares equal to itself, so without the isnan pair a value the host never
    // computed would produce a "DV" line. Start 1.5 and now 1.5 gives false, NaN and NaN gives
    // false, NaN and 2 gives true.
    return !(start == now || (std::isnan(start) && std::isnan(now)));
}

} // namespace

std::vector<int16_t> SelectedRowsInOrder(const RptResults& model) {
    std::vector<int16_t> rows;
    // Walks the positions 0 to 19 and maps each to its row index, so the result follows report
    // order, not index order: with X (index 3) at position 0 and PS (index 11) at position 1, the
    // result is {3, 11}.
    for (int16_t order = 0; order < model.RowCount(); ++order) {
        const int16_t row = model.RowOrderToIndex(order);
        if (model.GetRowSelected(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::string ReportFormat(const ReportFlags& flags, const ColumnSlots& columns, const RptResults& model) {
    std::string format;
    if (flags.featureName) {
        format += '%';
    }
    if (flags.featureType) {
        format += '?';
    }
    if (flags.seqNum) {
        format += '#';
    }
    // Unlike the other flags, "&" is added when its box is cleared.
    if (!flags.columnHeadings) {
        format += '&';
    }
    if (flags.graph) {
        format += '!';
    }
    if (flags.charClass) {
        format += '^';
    }
    // Empty slots add nothing, so slots {0, -1, 2, -1, -1, -1} give "AP". The blank column's "B"
    // appears once for each slot that holds it.
    for (const int16_t column : columns) {
        if (column != -1) {
            format += model.GetColMnemonic(column);
        }
    }
    format += ':';
    bool first = true;
    // `first` keeps a comma from coming before the first row.
    for (const int16_t row : SelectedRowsInOrder(model)) {
        if (!first) {
            format += ',';
        }
        first = false;
        const std::string& mnemonic = model.GetRowMnemonic(row);
        // Only "PS" is renamed; "A'" and "AN'" are sent as they are, although they share host rows
        // with "A" and "AN".
        format += mnemonic == "PS" ? "TP" : mnemonic;
    }
    return format;
}

std::string ReportLine(std::string_view format) {
    std::string line = "RP ";
    line += format;
    return line;
}

std::string PreviewLine(std::string_view format) {
    std::string line = "FM 0,";
    line += format;
    return line;
}

std::string DeviationLine(int16_t daRow) {
    return "DT " + std::to_string(daRow);
}

std::string ValueLine(int16_t daRow, int16_t kind, double value) {
    std::string line = "DV ";
    line += std::to_string(daRow);
    line += ',';
    line += std::to_string(kind);
    line += ',';
    line += HostValueText(value);
    return line;
}

std::string IdentificationLine(std::string_view text) {
    std::string line = "ID ";
    line += CutToCharacters(text, MaxIdentificationLength);
    return line;
}

std::vector<std::string> ReturnedLines(const ReportOutcome& outcome) {
    std::vector<std::string> lines;
    // The row loop is outside the kind loop, which gives the order by DA row, then kinds 1, 2, 3.
    for (int16_t row = 0; row < ValueRows; ++row) {
        for (const int16_t kind : EditableKinds) {
            const double value = outcome.values[row][kind];
            if (Changed(outcome.startValues[row][kind], value)) {
                lines.push_back(ValueLine(row, kind, value));
            }
        }
    }
    // A checked box with an empty text sends no "ID" line.
    if (outcome.identification && !outcome.identificationText.empty()) {
        lines.push_back(IdentificationLine(outcome.identificationText));
    }
    if (outcome.showValues) {
        lines.push_back(ReportLine(outcome.format));
    }
    return lines;
}

} // namespace tolvane::report
