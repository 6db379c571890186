#pragma once

#include "platform/ProfileFiles.h"

namespace tolvane::platform::win32 {

// Private profile files through GetPrivateProfileStringW/WritePrivateProfileStringW. Relative paths are
// made absolute first (Windows would look for a bare name in the Windows folder). The caller's default
// comes back exactly as given (Windows itself would cut its trailing blanks), and a section or key name
// that could not be written (see below; a ";" line is a comment) reads as missing. Writes refuse the same
// text as the portable implementation (a line break anywhere, "=" in a key, "]" in a section name, empty
// names), which Windows would otherwise write into the file and so break its structure. The file's encoding
// follows the Windows rules: a file without a byte order mark is text in the ANSI code page.
class Win32ProfileFiles final : public ProfileFiles {
public:
    std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                                  std::string_view key, std::string_view defaultValue) override;
    bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                            std::optional<std::string_view> key,
                            std::optional<std::string_view> value) override;
};

} // namespace tolvane::platform::win32
