// Loads the inspection report's defaults from stored column and row lists. A list that names an
// unknown row or column, or too many columns, must be refused with run-time error 380; a list that
// loads marks each slot's row or column in the model, every selected row at its own place in the
// report order.
//
// Input lines: the core data's s1 (axis code), the feature type code, the limit tolerancing (0 or 1),
// the stored columns list; the rest is the stored rows list.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "automation/Error.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"
#include "report/ReportDefaults.h"
#include "report/RptResults.h"

namespace {

using tolvane::RptResults;
using tolvane::fuzz::Require;

constexpr std::string_view UserKey = "Users\\Operator";
constexpr std::string_view Root = "SOFTWARE\\Kestrand\\";
constexpr int16_t DistanceMode = 5009;

std::optional<int16_t> Whole(std::string_view text) {
    int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The registry cannot hold a value with a line break or NUL.
bool Storable(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

void Store(const std::string& key, const char* name, std::string_view value) {
    tolvane::platform::Service<tolvane::platform::Registry>()
        .CreateKey(std::string(Root) + key)
        ->SetString(name, value);
}

void CheckModel(const tolvane::report::ReportDefaults& defaults, const RptResults& model) {
    std::set<int16_t> rows;
    for (const int16_t row : defaults.rows) {
        Require(row == -1 || (row >= 0 && row < RptResults::Rows && model.GetRowSelected(row)),
                "a row slot holds a selected row or none");
        Require(row == -1 || rows.insert(row).second, "a row fills one slot");
    }
    for (const int16_t column : defaults.columns) {
        Require(column == -1 || column == RptResults::BlankColumn ||
                    (column >= 0 && column < RptResults::Columns && model.GetColSelected(column)),
                "a column slot holds a selected column, the blank column or none");
    }
    const int16_t selected = model.RowsSelected();
    std::set<int16_t> ordered;
    for (int16_t order = 0; order < selected; ++order) {
        const int16_t row = model.RowOrderToIndex(order);
        Require(row >= 0 && row < RptResults::Rows && model.GetRowSelected(row) &&
                    model.GetRowOrder(row) == order,
                "each place of the report order holds a selected row");
        Require(ordered.insert(row).second, "a row takes one place in the report order");
    }
    for (int16_t slot = 0; slot < static_cast<int16_t>(defaults.rows.size()); ++slot) {
        Require(defaults.rows[static_cast<std::size_t>(slot)] ==
                    (slot < selected ? model.RowOrderToIndex(slot) : -1),
                "the row slots hold the first rows of the report order");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tolvane::platform::InstallService<tolvane::platform::Registry>(
        std::make_unique<tolvane::platform::portable::PortableRegistry>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view input = tolvane::fuzz::AsText(data, size);
    const auto axisCode = Whole(tolvane::fuzz::TakeLine(input));
    const auto featureType = Whole(tolvane::fuzz::TakeLine(input));
    const std::string_view limits = tolvane::fuzz::TakeLine(input);
    const std::string_view columns = tolvane::fuzz::TakeLine(input);
    const std::string_view rows = input;
    if (!axisCode || !featureType || !Storable(columns) || !Storable(rows)) {
        return 0;
    }

    const std::string base = tolvane::report::DefaultsKey(UserKey);
    tolvane::platform::Service<tolvane::platform::Registry>().DeleteKey(std::string(Root) + base);
    const bool limitTolerancing = limits == "1";
    Store(base + "\\Headings", "DisplayValues", "true");
    Store(base + "\\Columns", limitTolerancing ? "Limit" : "Bilateral", columns);
    const std::string_view typeName = tolvane::report::RowsTypeName(*featureType);
    Store(typeName.empty() ? base : base + "\\" + std::string(typeName), "Rows", rows);

    const tolvane::report::DefaultsContext context{std::string(UserKey), DistanceMode, *featureType,
                                                   limitTolerancing, *axisCode};
    RptResults model;
    try {
        CheckModel(tolvane::report::LoadReportDefaults(context, {}, model), model);
    } catch (const tolvane::Error& e) {
        Require(e.Number() == tolvane::err::InvalidPropertyValue, "a bad stored list raises error 380");
    }
    return 0;
}
