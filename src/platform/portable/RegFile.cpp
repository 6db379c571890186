/*
 * Reads and writes the REGEDIT4 text that backs the registry. ApplyRegText runs RegParser over the
 * text: it strips a UTF-8 BOM, splits the text into lines, requires the header as the first
 * non-blank line, then applies each key section and value line to the tree in order. A later line
 * therefore overrides an earlier one, and a [-key] line removes what came before it. FormatRegText
 * writes the tree back depth-first, with every key under HKEY_LOCAL_MACHINE, quoting strings with
 * the same two escapes QuotedString reads. Parse errors throw PlatformError naming the file and
 * the line.
 */
#include "platform/portable/RegFile.h"

#include "platform/PlatformError.h"
#include "platform/Text.h"

#include <vector>

namespace tolvane::platform::portable {

namespace {

constexpr std::string_view kHive = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

class RegParser {
public:
    RegParser(std::string_view text, const std::string& fileName, RegistryNode& root)
        : mFileName(fileName), mRoot(root) {
        // The BOM is removed before splitting, so the first line can still equal the header.
        if (text.starts_with(kBom)) {
            text.remove_prefix(kBom.size());
        }
        SplitLines(text);
    }

    void Run() {
        size_t index = 0;
        // Empty text, or text of blank lines only, applies nothing and needs no header.
        while (index < mLines.size() && TrimBlanks(mLines[index]).empty()) {
            ++index;
        }
        if (index == mLines.size()) {
            return;
        }
        // mLineNumber is 1-based and is set before each line is handled, so Fail reports that
        // line.
        mLineNumber = index + 1;
        if (TrimBlanks(mLines[index]) != kHeader) {
            Fail("expected the header REGEDIT4");
        }
        for (++index; index < mLines.size(); ++index) {
            mLineNumber = index + 1;
            const std::string_view line = TrimBlanks(mLines[index]);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            if (line.front() == '[') {
                Section(line);
                continue;
            }
            ValueLine(line, index);
        }
    }

private:
    void SplitLines(std::string_view text) {
        size_t start = 0;
        // The <= makes a trailing "\n" yield a final empty line: "a\n" gives "a" and "". Empty
        // text gives a single empty line.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            mLines.push_back(line);
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw PlatformError(mFileName + ":" + std::to_string(mLineNumber) + ": " + what);
    }

    void Section(std::string_view line) {
        if (line.back() != ']') {
            Fail("key line without closing ']'");
        }
        std::string_view inner = line.substr(1, line.size() - 2);
        const bool remove = inner.starts_with('-');
        if (remove) {
            inner.remove_prefix(1);
        }
        // The name must be longer than the hive and continue with a backslash, compared ignoring
        // case. "hkey_local_machine\Software" passes; "HKEY_LOCAL_MACHINE" alone fails.
        if (inner.size() <= kHive.size() || !EqualsIgnoringCase(inner.substr(0, kHive.size()), kHive) ||
            inner[kHive.size()] != '\\') {
            Fail("key outside HKEY_LOCAL_MACHINE");
        }
        const auto parts = SplitKeyPath(inner.substr(kHive.size() + 1));
        if (!parts) {
            Fail("empty key name in path");
        }
        // After a [-key] line mCurrent stays null, so value lines fail until the next key section.
        mCurrent = nullptr;
        if (remove) {
            RemoveKey(*parts);
            return;
        }
        std::shared_ptr<RegistryNode> node;
        RegistryNode* parent = &mRoot;
        for (const auto& part : *parts) {
            node = parent->AddChild(part);
            parent = node.get();
        }
        mCurrent = node.get();
    }

    void RemoveKey(const std::vector<std::string>& parts) {
        RegistryNode* parent = &mRoot;
        // Walks down to the parent only; a missing ancestor means there is nothing to remove.
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            auto child = parent->FindChild(parts[i]);
            if (!child) {
                return;
            }
            parent = child.get();
        }
        // Removing a key that is absent does nothing.
        parent->children.erase(FoldCase(parts.back()));
    }

    // Reads a quoted string starting at pos (on the opening quote); pos ends after the closing quote.
    std::string QuotedString(std::string_view line, size_t& pos) const {
        std::string text;
        for (++pos; pos < line.size(); ++pos) {
            const char c = line[pos];
            if (c == '"') {
                ++pos;
                return text;
            }
            if (c == '\\') {
                if (pos + 1 >= line.size() || (line[pos + 1] != '\\' && line[pos + 1] != '"')) {
                    Fail("unknown escape sequence (only \\\\ and \\\" are allowed)");
                }
                ++pos;
            }
            text += line[pos];
        }
        Fail("string without closing quote");
    }

    // index is the line's index; a value of another type may continue on the following lines after a
    // trailing backslash, and index then moves to its last line.
    void ValueLine(std::string_view line, size_t& index) {
        if (!mCurrent) {
            Fail("value outside a key section");
        }
        size_t pos = 0;
        std::string name;
        // "@" stands for the default value, whose name is empty.
        if (line.front() == '@') {
            pos = 1;
        } else if (line.front() == '"') {
            name = QuotedString(line, pos);
        } else {
            Fail("expected a quoted value name or @");
        }
        std::string_view rest = TrimBlanks(line.substr(pos));
        if (!rest.starts_with('=')) {
            Fail("expected '=' after the value name");
        }
        rest = TrimBlanks(rest.substr(1));
        // "=-" deletes the value instead of setting it.
        if (rest == "-") {
            mCurrent->RemoveValue(name);
            return;
        }
        if (rest.starts_with('"')) {
            size_t end = 0;
            const std::string data = QuotedString(rest, end);
            // end counts from the start of rest, since QuotedString was given rest.
            if (!TrimBlanks(rest.substr(end)).empty()) {
                Fail("unexpected text after the value");
            }
            mCurrent->SetString(name, data);
            return;
        }
        // Other types are kept as raw text; only the prefix and the colon are checked, as in
        // dword:00000001.
        if (rest.find(':') == std::string_view::npos ||
            !(rest.starts_with("dword") || rest.starts_with("hex"))) {
            Fail("unrecognised value data");
        }
        std::string data(rest);
        // A trailing backslash joins the next line, trimmed: "hex:01,\" followed by "  02" gives
        // "hex:01,02".
        while (data.ends_with('\\') && index + 1 < mLines.size()) {
            data.pop_back();
            data += TrimBlanks(mLines[++index]);
        }
        // Saved on one line, the data is trimmed as that line is read back.
        data = std::string(TrimBlanks(data));
        // Kept, the backslash would be saved at the end of the line and continue the value into the line
        // that follows it then (the next value or key).
        if (data.ends_with('\\')) {
            Fail("value data ends in a backslash that continues nothing");
        }
        // SetString creates or replaces the entry; the flag then makes FormatNode write the data
        // unquoted.
        mCurrent->SetString(name, "");
        RegistryNode::Value* value = mCurrent->FindValue(name);
        value->data = std::move(data);
        value->isString = false;
    }

    const std::string& mFileName;
    RegistryNode& mRoot;
    std::vector<std::string_view> mLines;
    size_t mLineNumber = 0;
    RegistryNode* mCurrent = nullptr;
};

// Escapes exactly the two characters that QuotedString accepts after a backslash.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void FormatNode(const RegistryNode& node, const std::string& path, std::string& out) {
    out += "[" + path + "]\r\n";
    for (const auto& value : node.values) {
        // An empty name is written as "@", which ValueLine reads back as the empty name.
        out += value.name.empty() ? std::string("@") : Quote(value.name);
        out += "=";
        out += value.isString ? Quote(value.data) : value.data;
        out += "\r\n";
    }
    // A blank line follows each key's values; the children come after it, so a parent's section
    // always comes before those of its children.
    out += "\r\n";
    for (const auto& [folded, child] : node.children) {
        FormatNode(*child, path + "\\" + child->name, out);
    }
}

} // namespace

void ApplyRegText(std::string_view text, const std::string& fileName, RegistryNode& root) {
    RegParser(text, fileName, root).Run();
}

std::string FormatRegText(const RegistryNode& root) {
    // An empty tree gives only the header and a blank line.
    std::string out = std::string(kHeader) + "\r\n\r\n";
    for (const auto& [folded, child] : root.children) {
        FormatNode(*child, std::string(kHive) + "\\" + child->name, out);
    }
    return out;
}

} // namespace tolvane::platform::portable
