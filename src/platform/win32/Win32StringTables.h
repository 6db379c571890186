#pragma once

#include "platform/StringTables.h"

namespace tolvane::platform::win32 {

// Loads resource modules as data (LoadLibraryExW with LOAD_LIBRARY_AS_DATAFILE and
// LOAD_LIBRARY_AS_IMAGE_RESOURCE: no code runs, and a module of the other bitness loads too) and reads
// their texts with LoadStringW by the low 16 bits of the number.
class Win32StringTables final : public StringTables {
public:
    std::unique_ptr<StringTableModule> LoadModule(const std::filesystem::path& path) override;
};

} // namespace tolvane::platform::win32
