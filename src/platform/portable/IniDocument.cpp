/*
 * Keeps an INI text as a list of lines, each with its own line ending, plus any UTF-8 byte order
 * mark, so Text() gives the input back byte for byte until something changes. Lookups find the
 * first section header that matches case-insensitively, with its range up to the next header, then
 * the first matching entry in that range. Read, Write and the deletes all go through these two
 * searches. New lines take the ending of the first line that had one.
 */
#include "platform/portable/IniDocument.h"

#include "platform/Text.h"

namespace tolvane::platform::portable {

namespace {

std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    // A line is a header by its opening bracket alone; without a ']' the rest of the line is the
    // name, so "[ Fonts ]" and "[Fonts" both give Fonts.
    if (!line.starts_with('[')) {
        return std::nullopt;
    }
    line.remove_prefix(1);
    const size_t close = line.find(']');
    return TrimBlanks(close == std::string_view::npos ? line : line.substr(0, close));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> ParseEntry(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.starts_with(';') || trimmed.starts_with('[')) {
        return std::nullopt;
    }
    // Split at the first '=', so "a=b=c" has key a and value b=c.
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Entry{TrimBlanks(trimmed.substr(0, equals)), TrimBlanks(trimmed.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    // Only a pair of the same quote mark is removed; a lone quote character stays.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniDocument::IniDocument(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) {
        mBom = kBom;
        text.remove_prefix(kBom.size());
    }
    bool endingSeen = false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        Line line;
        if (newline == std::string_view::npos) {
            line.text = std::string(text.substr(start));
            start = text.size();
        } else {
            // A CR before the LF belongs to the ending. A final LF adds no empty last line, and a
            // CR with no LF after it stays in the text.
            const bool crlf = newline > start && text[newline - 1] == '\r';
            line.text = std::string(text.substr(start, newline - start - (crlf ? 1 : 0)));
            line.ending = crlf ? "\r\n" : "\n";
            start = newline + 1;
            if (!endingSeen) {
                mEnding = line.ending;
                endingSeen = true;
            }
        }
        mLines.push_back(std::move(line));
    }
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const {
    for (size_t i = 0; i < mLines.size(); ++i) {
        const auto name = SectionName(mLines[i].text);
        if (!name || !EqualsIgnoringCase(*name, section)) {
            continue;
        }
        size_t end = i + 1;
        // The range ends at the next header or the end of the document; a later section of the
        // same name is never seen.
        while (end < mLines.size() && !SectionName(mLines[end].text)) {
            ++end;
        }
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Range& range, std::string_view key) const {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const auto entry = ParseEntry(mLines[i].text);
        if (entry && EqualsIgnoringCase(entry->key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto index = FindKey(*range, key);
    if (!index) {
        return std::nullopt;
    }
    // ParseEntry succeeds again here, since FindKey matched this line.
    return std::string(Unquote(ParseEntry(mLines[*index].text)->value));
}

void IniDocument::InsertLine(size_t at, std::string text) {
    // The line before the new one needs an ending now that it is no longer the last. A carriage return
    // that ended the text belongs to that line: a line feed right after it would make the pair the
    // line's end and cut it off.
    if (at > 0 && mLines[at - 1].ending.empty()) {
        mLines[at - 1].ending = mLines[at - 1].text.ends_with('\r') ? "\r\n" : mEnding;
    }
    mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), mEnding});
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
    auto range = FindSection(section);
    if (!range) {
        // A new section is set apart from earlier text by one blank line, unless the last line is
        // already blank.
        if (!mLines.empty() && !TrimBlanks(mLines.back().text).empty()) {
            InsertLine(mLines.size(), "");
        }
        InsertLine(mLines.size(), std::string("[").append(section).append("]"));
        InsertLine(mLines.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    if (const auto index = FindKey(*range, key)) {
        // The key keeps the case stored in the file; only the value is replaced, written unquoted
        // as given.
        const std::string storedKey(ParseEntry(mLines[*index].text)->key);
        mLines[*index].text = storedKey + "=" + std::string(value);
        return;
    }
    size_t at = range->end;
    // A new key goes after the section's last non-blank line, so blank lines before the next
    // section stay after it.
    while (at > range->header + 1 && TrimBlanks(mLines[at - 1].text).empty()) {
        --at;
    }
    InsertLine(at, std::string(key) + "=" + std::string(value));
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    const auto range = FindSection(section);
    if (!range) {
        return;
    }
    if (const auto index = FindKey(*range, key)) {
        // Only the first matching line goes; a duplicate key below it then becomes the one read.
        mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(*index));
    }
}

void IniDocument::DeleteSection(std::string_view section) {
    const auto range = FindSection(section);
    if (range) {
        mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(range->header),
                     mLines.begin() + static_cast<std::ptrdiff_t>(range->end));
    }
}

std::string IniDocument::Text() const {
    std::string text = mBom;
    for (const auto& line : mLines) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

} // namespace tolvane::platform::portable
