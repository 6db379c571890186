#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/StringTables.h"

namespace tolvane::modStringRes {

// One cached resource library; freeing the record frees the library.
struct ResLibrary {
    std::unique_ptr<platform::StringTableModule> Handle;
    std::string FileName;
};

// The text service's process-wide state, shared by every agent of the process.
struct ResState {
    std::vector<ResLibrary> gResLibraries;
    // Index of the last cache entry; -1 when the cache is empty.
    int16_t giResLibraryLast = -1;
    // Current language code, "" when none.
    std::string gsResLanguage;
    // While false every lookup gives "".
    bool gbResEnabled = false;
};

ResState& ResStringState();

} // namespace tolvane::modStringRes
