/*
 * Reads Markdown tables out of a document so tests can compare the docs with the code. TableBelow
 * scans lines until one, trimmed, equals the heading, then takes the first bar-led line as the
 * header, skips one separator row and collects the following bar-led lines as rows, each split by
 * Cells. Column and CellOf then pick cells by header name, and Plain and CodeSpans strip or
 * extract their backtick code.
 */
#include "DocTables.h"

#include <sstream>

#include "platform/Text.h"

namespace tolvane::doctest {

namespace {

bool IsTableLine(std::string_view line) {
    return TrimBlanks(line).starts_with('|');
}

// Removes the outer bars, then splits at every remaining bar, so "| a | b |" becomes "a | b" and
// then {"a", "b"}. A bar inside a code span splits the cell as well.
std::vector<std::string> Cells(std::string_view line) {
    std::string_view rest = TrimBlanks(line);
    rest.remove_prefix(1); // the leading bar
    if (rest.ends_with('|'))
        rest.remove_suffix(1);
    std::vector<std::string> cells;
    for (size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
        cells.emplace_back(TrimBlanks(rest.substr(0, bar)));
        rest.remove_prefix(bar + 1);
    }
    cells.emplace_back(TrimBlanks(rest));
    return cells;
}

} // namespace

std::optional<size_t> DocTable::Column(std::string_view name) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name)
            return i;
    return std::nullopt;
}

std::optional<DocTable> TableBelow(const std::string& document, std::string_view heading) {
    std::istringstream lines(document);
    std::string line;
    bool below = false;
    while (std::getline(lines, line)) {
        if (!below) {
            below = TrimBlanks(line) == heading;
            continue;
        }
        // The next heading ends the search with no table; only an unindented '#' counts, since
        // this line is not trimmed.
        if (line.starts_with('#'))
            return std::nullopt;
        if (!IsTableLine(line))
            continue;
        DocTable table;
        table.header = Cells(line);
        // The line after the header is dropped without checking that it is a separator.
        std::getline(lines, line); // the separator row
        while (std::getline(lines, line) && IsTableLine(line))
            table.rows.push_back(Cells(line));
        return table;
    }
    return std::nullopt;
}

std::string CellOf(const std::vector<std::string>& row, std::optional<size_t> column) {
    return column && *column < row.size() ? row[*column] : std::string();
}

std::string Plain(std::string_view cell) {
    std::string text;
    for (char c : cell)
        if (c != '`')
            text += c;
    return text;
}

std::vector<std::string> CodeSpans(std::string_view cell) {
    std::vector<std::string> spans;
    // An unmatched backtick ends the scan, so "`a` and `b" yields only {"a"}.
    for (size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`')) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos)
            break;
        spans.emplace_back(cell.substr(open + 1, close - open - 1));
        cell.remove_prefix(close + 1);
    }
    return spans;
}

} // namespace tolvane::doctest
