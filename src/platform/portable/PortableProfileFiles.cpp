/*
 * Implements reading and writing profile strings on top of IniDocument. Each call reads and parses
 * the whole file; a write applies one edit and saves the resulting text through
 * WriteFileAtomically. Section and key names are trimmed the same way on both paths, so reads find
 * what writes stored.
 */
#include "platform/portable/PortableProfileFiles.h"

#include "platform/Text.h"
#include "platform/FileAccess.h"
#include "platform/portable/IniDocument.h"

namespace tolvane::platform::portable {

namespace {

// A line break would end the entry early; the Windows functions cut the text at a NUL.
bool HasLineBreak(std::string_view text) {
    // The three-character view includes the NUL; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsValidSection(std::string_view section) {
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsValidKey(std::string_view key) {
    // A key starting with "[" or ";" would read back as a section header or as a comment.
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

} // namespace

std::string PortableProfileFiles::ReadProfileString(const std::filesystem::path& file,
                                                    std::string_view section, std::string_view key,
                                                    std::string_view defaultValue) {
    const FileText content = ReadFileText(file);
    if (content.status != FileText::Status::Ok) {
        // A missing file and an unreadable one both give the default.
        return std::string(defaultValue);
    }
    const auto value = IniDocument(content.text).Read(TrimBlanks(section), TrimBlanks(key));
    return value ? *value : std::string(defaultValue);
}

bool PortableProfileFiles::WriteProfileString(const std::filesystem::path& file, std::string_view section,
                                              std::optional<std::string_view> key,
                                              std::optional<std::string_view> value) {
    section = TrimBlanks(section);
    if (key) {
        key = TrimBlanks(*key);
    }
    if (!IsValidSection(section) || (key && !IsValidKey(*key)) || (value && HasLineBreak(*value))) {
        return false;
    }
    const FileText content = ReadFileText(file);
    // Only an unreadable file stops here; a missing one goes on to be edited and written.
    if (content.status == FileText::Status::Unreadable) {
        return false;
    }
    IniDocument document(content.text);
    // A missing key deletes the whole section; a key without a value deletes just that entry.
    if (!key) {
        document.DeleteSection(section);
    } else if (!value) {
        document.DeleteKey(section, *key);
    } else {
        document.Write(section, *key, *value);
    }
    const std::string text = document.Text();
    // Nothing changed (also: deleting from a missing file): leave the file alone.
    if (text == content.text) {
        return true;
    }
    // WriteFileAtomically returns an error text, which is empty on success.
    return WriteFileAtomically(file, text).empty();
}

} // namespace tolvane::platform::portable
