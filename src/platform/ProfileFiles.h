#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::platform {

// Private profile (INI) files with the Windows reader's rules: section and key names compare
// case-insensitively, names and values are trimmed of blanks, a value in matching quotes loses them on
// reading, and a missing file or entry reads as the caller's default. Every call reads the file anew
// because other programs write the same files. Text is UTF-8 (the Windows side converts).
class ProfileFiles {
public:
    virtual ~ProfileFiles() = default;

    virtual std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                                          std::string_view key, std::string_view defaultValue) = 0;

    // Writes "key=value" into the section, creating file and section when missing. A missing value
    // deletes the key; a missing key deletes the whole section. Returns false when the file cannot be
    // written; the file is then left as it was.
    virtual bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                                    std::optional<std::string_view> key,
                                    std::optional<std::string_view> value) = 0;
};

} // namespace tolvane::platform
