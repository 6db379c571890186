/*
 * Loads the inspection report's layout defaults from the registry, under the user key's
 * InspectionDefaults key, into a ReportDefaults and the RptResults model, and saves the headings
 * back. LoadReportDefaults reads the headings first. It then either restores the columns and rows
 * that KeepRepeatLayout kept from an earlier run, or reads the stored Bilateral or Limit column
 * list and the feature type's Rows list. A stored list naming an unknown column or row raises
 * BadListNumber with the key, value and text. TryLoadReportDefaults turns any Error into a
 * Diagnose call and an empty result.
 */
#include "report/ReportDefaults.h"

#include <algorithm>

#include "automation/DiagnoseError.h"
#include "automation/Error.h"
#include "platform/Text.h"
#include "support/RegEntry.h"

namespace tolvane::report {

namespace {

// Modes from this value up never show the feature graph, whatever is stored.
constexpr int16_t FirstRelationMode = 5000;
constexpr int32_t BadListNumber = err::InvalidPropertyValue;

struct TypeNameRange {
    int32_t first;
    int32_t last;
    std::string_view name;
};

// Maps feature type codes to the subkey that holds their Rows list. A code in no range reads the
// list from the defaults key itself.
constexpr TypeNameRange TypeNames[] = {
    {1, 1, "Point"},
    {2, 2, "Plane"},
    {3, 3, "Line"},
    {4, 6, "Circle"},
    {7, 9, "Sphere"},
    {10, 12, "Cylinder"},
    {13, 15, "Cone"},
    {16, 18, "Ellipse"},
    {19, 19, "Distance"},
    {20, 22, "Width"},
    {23, 25, "Cparlnf"},
    {26, 28, "Cparlnr"},
    {5001, 5001, "Angle"},
    {5002, 5002, "Parallelism"},
    {5003, 5003, "Perpendicularity"},
};

// The axes that the placeholders "1", "2" and "3" stand for, by the core data's axis code 2, 3, 4.
constexpr std::string_view Axes[3][3] = {{"X", "Y", "Z"}, {"Y", "Z", "X"}, {"Z", "X", "Y"}};

// One stored list of an open key, with what a bad entry needs to name.
struct StoredList {
    std::string key;   // full path
    std::string value; // value name
    std::string text;  // the stored text
};

StoredList ReadList(const RegEntry& entry, const std::string& key, std::string_view value) {
    // The full path is used only to name the list in error texts.
    return {entry.DefaultRoot() + "\\" + key, std::string(value), entry.GetString(value)};
}

[[noreturn]] void RaiseBadList(const StoredList& list, const char* operation, const std::string& problem) {
    Raise(BadListNumber, std::string("ReportDefaults.") + operation,
          list.key + ", value \"" + list.value + "\" = \"" + list.text + "\": " + problem);
}

// The entries of a comma-separated list, trimmed. A trailing comma (or an empty text) adds no entry;
// every other empty entry is kept for the caller to refuse.
std::vector<std::string> Entries(std::string_view text) {
    std::vector<std::string> entries;
    while (true) {
        // Example: "A, ,B," gives "A", "" and "B". The blank middle entry stays and the empty one
        // after the last comma is dropped. An empty text gives no entries.
        const auto comma = text.find(',');
        entries.emplace_back(TrimSpaces(text.substr(0, comma)));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    // The loop always pushes at least one entry, so back() is safe here.
    if (entries.back().empty()) {
        entries.pop_back();
    }
    return entries;
}

std::string EntryText(std::string_view text) {
    return "entry \"" + std::string(text) + "\"";
}

ReportHeadings LoadHeadings(const std::string& base, int16_t mode) {
    RegEntry entry;
    entry.OpenKey(base + "\\Headings");
    ReportHeadings h;
    h.featureName = entry.GetBoolean("FeatureName");
    h.featureType = entry.GetBoolean("FeatureType");
    h.seqNum = entry.GetBoolean("SeqNum");
    h.idData = entry.GetBoolean("IDData");
    // Unchecking the values also unchecks the headings and the graph.
    h.showValues = entry.GetBoolean("DisplayValues");
    h.columnTitles = h.showValues && entry.GetBoolean("ColumnTitles");
    h.showGraph = h.showValues && mode < FirstRelationMode && entry.GetBoolean("FeatureGraph");
    return h;
}

void LoadColumns(const std::string& base, bool limitTolerancing, RptResults& model, ColumnSlots& slots) {
    RegEntry entry;
    entry.OpenKey(base + "\\Columns");
    model.SetTolMode(limitTolerancing);
    // The column list comes from the value Limit or Bilateral, matching the tolerance mode set
    // just above.
    const StoredList list = ReadList(entry, base + "\\Columns", limitTolerancing ? "Limit" : "Bilateral");
    const std::vector<std::string> entries = Entries(list.text);
    // More entries than slots is an error rather than a cut list. Fewer entries leave the
    // remaining slots as they were.
    if (entries.size() > slots.size()) {
        RaiseBadList(list, "LoadColumns",
                     std::to_string(entries.size()) + " columns, but a report has " +
                         std::to_string(slots.size()));
    }
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const int16_t column = model.ColMnemonicToIndex(entries[j]);
        if (column == -1) {
            RaiseBadList(list, "LoadColumns", EntryText(entries[j]) + " names no column");
        }
        slots[j] = column;
        // Slot j gets the j-th listed column, so a column listed twice fills two slots.
        model.SetColSelected(column, true);
    }
}

// The row mnemonic an entry stands for: an axis placeholder resolved by the axis code.
std::string RowMnemonic(const StoredList& list, const std::string& entry, int16_t axisCode) {
    if (entry != "1" && entry != "2" && entry != "3") {
        return entry;
    }
    if (axisCode < 2 || axisCode > 4) {
        RaiseBadList(list, "LoadRows",
                     EntryText(entry) + " stands for an axis, but the axis code is " +
                         std::to_string(axisCode) + " (2, 3 or 4 expected)");
    }
    // Example: axis code 3 and entry "2" pick Axes[1][1], which is "Z".
    return std::string(Axes[axisCode - 2][entry[0] - '1']);
}

void LoadRows(const std::string& base, const DefaultsContext& context, RptResults& model, RowSlots& slots) {
    // The Rows list sits under the feature type's name, for example Circle for types 4 to 6.
    const std::string_view typeName = RowsTypeName(context.featureType);
    const std::string key = typeName.empty() ? base : base + "\\" + std::string(typeName);
    RegEntry entry;
    entry.OpenKey(key);
    const StoredList list = ReadList(entry, key, "Rows");
    int16_t order = 0;
    for (const std::string& text : Entries(list.text)) {
        const int16_t row = model.RowMnemonicToIndex(RowMnemonic(list, text, context.axisCode));
        if (row == -1) {
            RaiseBadList(list, "LoadRows", EntryText(text) + " names no row");
        }
        // A row named twice keeps its first place: the selected rows stay at the lowest orders.
        if (model.GetRowSelected(row)) {
            continue;
        }
        // Rows beyond the slots are still selected and ordered; they just get no slot.
        if (static_cast<std::size_t>(order) < slots.size()) {
            slots[order] = row;
        }
        model.SetRowSelected(row, true);
        // order counts only newly selected rows, so the rows get consecutive orders starting at 0.
        model.SetRowOrder(row, order);
        ++order;
    }
}

void RestoreLayout(const RepeatLayout& repeat, bool limitTolerancing, RptResults& model,
                   ReportDefaults& defaults) {
    // The restored columns carry their marks and names as in the run that saved them, so that a
    // column is not offered twice and the limit columns keep their names.
    model.SetTolMode(limitTolerancing);
    // Columns beyond the report's slots are dropped. All saved rows are reselected, but only the
    // first defaults.rows.size() of them land in slots.
    const std::size_t columns = std::min(repeat.colSaveColumns.size(), defaults.columns.size());
    for (std::size_t i = 0; i < columns; ++i) {
        defaults.columns[i] = repeat.colSaveColumns[i];
        model.SetColSelected(defaults.columns[i], true);
    }
    for (std::size_t i = 0; i < repeat.colSaveRows.size(); ++i) {
        const int16_t row = repeat.colSaveRows[i];
        model.SetRowSelected(row, true);
        model.SetRowOrder(row, static_cast<int16_t>(i));
        if (i < defaults.rows.size()) {
            defaults.rows[i] = row;
        }
    }
}

} // namespace

std::string DefaultsKey(std::string_view userKey) {
    return std::string(userKey) + "\\InspectionDefaults";
}

std::string_view RowsTypeName(int32_t code) {
    for (const TypeNameRange& range : TypeNames) {
        if (code >= range.first && code <= range.last) {
            return range.name;
        }
    }
    // Codes outside every range, including 0 and 29 to 5000, give an empty name.
    return {};
}

ReportDefaults LoadReportDefaults(const DefaultsContext& context, const RepeatLayout& repeat,
                                  RptResults& model) {
    const std::string base = DefaultsKey(context.userKey);
    ReportDefaults defaults;
    defaults.headings = LoadHeadings(base, context.mode);
    // A layout kept from an earlier run replaces both stored lists. The headings are read either
    // way.
    if (repeat.Kept()) {
        RestoreLayout(repeat, context.limitTolerancing, model, defaults);
    } else {
        LoadColumns(base, context.limitTolerancing, model, defaults.columns);
        LoadRows(base, context, model, defaults.rows);
    }
    return defaults;
}

std::optional<ReportDefaults> TryLoadReportDefaults(const DefaultsContext& context,
                                                    const RepeatLayout& repeat, RptResults& model) {
    try {
        return LoadReportDefaults(context, repeat, model);
    } catch (const Error& e) {
        Diagnose("Inspection report defaults", e);
        return std::nullopt;
    }
}

void SaveReportHeadings(std::string_view userKey, const ReportHeadings& headings) {
    RegEntry entry;
    entry.OpenKey(DefaultsKey(userKey) + "\\Headings");
    // Only these four headings are written; the other three keep their stored values.
    entry.SetBoolean("IDData", headings.idData);
    entry.SetBoolean("DisplayValues", headings.showValues);
    entry.SetBoolean("ColumnTitles", headings.columnTitles);
    entry.SetBoolean("FeatureGraph", headings.showGraph);
}

void KeepRepeatLayout(const ColumnSlots& columns, const RptResults& model, RepeatLayout& repeat) {
    repeat.colSaveColumns.assign(columns.begin(), columns.end());
    // Keeps the columns as placed in the slots and the rows in the model's current order, for
    // RestoreLayout to replay.
    repeat.colSaveRows = SelectedRowsInOrder(model);
}

} // namespace tolvane::report
