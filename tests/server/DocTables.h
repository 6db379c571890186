#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::doctest {

// A table of a Markdown document (lines ended by LF): its header cells and its rows, cells trimmed.
struct DocTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // The index of the column headed `name`; nullopt when there is none.
    std::optional<size_t> Column(std::string_view name) const;
};

// The first table below the heading line `heading` (for example "### Classes"), before the next
// heading; nullopt when the document has no such heading or no table there.
std::optional<DocTable> TableBelow(const std::string& document, std::string_view heading);

// The cell of `row` in `column`; "" when the row is shorter or there is no such column.
std::string CellOf(const std::vector<std::string>& row, std::optional<size_t> column);

// The cell without its code marks (backticks).
std::string Plain(std::string_view cell);
// The code spans of a cell (the texts between backticks), in order.
std::vector<std::string> CodeSpans(std::string_view cell);

} // namespace tolvane::doctest
