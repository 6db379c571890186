/*
 * Loads and caches the resource libraries that hold string tables, one library per language and
 * block of 1000 string numbers. LoadResLibrary derives the file name from the number and the
 * current language. It returns the cached module when the name is already in the process-wide
 * ResState; otherwise it tries the program folder and then the install Bin folder.
 * FreeResLibraries drops the whole cache.
 */
#include "support/ResState.h"
#include "support/StringRes.h"

#include <cstdio>

#include "platform/PlatformError.h"
#include "platform/Services.h"
#include "platform/StartupTrace.h"
#include "platform/System.h"
#include "support/Paths.h"
#include "support/RegistryRead.h"

namespace tolvane::modStringRes {

namespace {

// The library at folder + fileName, or nullptr when it is missing or not a usable module.
std::unique_ptr<platform::StringTableModule> LoadFrom(const std::string& folder,
                                                      const std::string& fileName) {
    try {
        return platform::Service<platform::StringTables>().LoadModule(ToNativePath(folder + fileName));
    } catch (const platform::PlatformError&) {
        return nullptr;
    }
}

} // namespace

int32_t ResBlockBase(int32_t n) {
    // Integer division cuts off the last three digits: 12345 gives 12000.
    return n / 1000 * 1000;
}

std::string ResLibraryFileName(int32_t n) {
    char digits[16];
    // The block is zero-padded to at least five digits: language DEU and number 5001 give
    // \DEU05000.DLL.
    std::snprintf(digits, sizeof digits, "%05ld", static_cast<long>(ResBlockBase(n)));
    return "\\" + ResStringState().gsResLanguage + digits + ".DLL";
}

int32_t FindResLibrary(std::string_view fileName) {
    const ResState& state = ResStringState();
    for (int32_t i = 0; i <= state.giResLibraryLast; ++i) {
        // The full name is compared, so the same block in another language is a separate entry.
        if (state.gResLibraries[static_cast<std::size_t>(i)].FileName == fileName) {
            return i;
        }
    }
    return -1;
}

const platform::StringTableModule* LoadResLibrary(int32_t n) {
    ResState& state = ResStringState();
    if (!state.gbResEnabled) {
        return nullptr;
    }
    std::string fileName = ResLibraryFileName(n);
    if (const int32_t cached = FindResLibrary(fileName); cached >= 0) {
        return state.gResLibraries[static_cast<std::size_t>(cached)].Handle.get();
    }
    auto module = LoadFrom(PathText(platform::Service<platform::System>().ExecutableFolder()), fileName);
    if (!module) {
        // A library found in neither folder is not cached, so the next lookup in its block
        // searches both folders again.
        module = LoadFrom(ReadRegistryString("Common", "InstallDirectory") + "\\Bin", fileName);
    }
    if (!module) {
        return nullptr;
    }
    platform::NoteStartup(platform::StartupPhase::TextLibrariesLoaded);
    state.gResLibraries.push_back({std::move(module), std::move(fileName)});
    // Kept in step with the vector, because FindResLibrary scans up to this index.
    state.giResLibraryLast = static_cast<int16_t>(state.gResLibraries.size() - 1);
    return state.gResLibraries.back().Handle.get();
}

bool FreeResLibraries() {
    ResState& state = ResStringState();
    if (!state.gbResEnabled) {
        return false;
    }
    const bool freed = !state.gResLibraries.empty();
    state.gResLibraries.clear();
    state.giResLibraryLast = -1;
    return freed;
}

} // namespace tolvane::modStringRes
