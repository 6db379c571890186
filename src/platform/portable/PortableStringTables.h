#pragma once

#include "platform/StringTables.h"

namespace tolvane::platform::portable {

// Reads resource DLLs as files: the whole module is parsed when it is loaded (see PeStringTables.h),
// so a damaged module is refused at once rather than at some later lookup.
class PortableStringTables final : public StringTables {
public:
    std::unique_ptr<StringTableModule> LoadModule(const std::filesystem::path& path) override;
};

} // namespace tolvane::platform::portable
