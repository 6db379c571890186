#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::platform::portable {

// The text of a private profile file, edited line by line so that everything a change does not touch
// (comments, blank lines, order, line ends) stays as it was.
//   [section]      a section header; the name is trimmed
//   key=value      an entry; key and value are trimmed
//   ; comment      ignored, like every other line without "="
// Names compare case-insensitively; the first matching section and entry count.
class IniDocument {
public:
    explicit IniDocument(std::string_view text);

    // The entry's value with matching surrounding quotes (" or ') removed; nothing when missing.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Replaces the entry's line or appends "key=value" after the section's last non-blank line,
    // creating the section at the end of the text when missing.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);

    std::string Text() const;

private:
    struct Line {
        std::string text;
        std::string ending; // "\r\n", "\n" or "" for a last line without one
    };
    struct Range {
        size_t header;
        size_t end; // one past the section's last line
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const Range& range, std::string_view key) const;
    void InsertLine(size_t at, std::string text);

    std::vector<Line> mLines;
    std::string mEnding = "\r\n";
    std::string mBom;
};

} // namespace tolvane::platform::portable
