#pragma once

#include "platform/ProfileFiles.h"

namespace tolvane::platform::portable {

// Reads and edits the files directly (see IniDocument.h for the format). Writes go through a temporary
// file and a rename. Text that would break the file's structure is refused (the write returns false):
// a line break or a NUL anywhere (the Windows functions cut the text there), "=" in a key, "]" in a
// section name, empty section or key names.
class PortableProfileFiles final : public ProfileFiles {
public:
    std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                                  std::string_view key, std::string_view defaultValue) override;
    bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                            std::optional<std::string_view> key,
                            std::optional<std::string_view> value) override;
};

} // namespace tolvane::platform::portable
