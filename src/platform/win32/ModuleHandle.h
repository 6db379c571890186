/*
 * Move-only RAII owner of one module handle, freeing it with FreeLibrary when the owner is
 * destroyed.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace tolvane::platform::win32 {

// Owns a loaded module (LoadLibrary/LoadLibraryEx) and frees it on destruction.
class ModuleHandle {
public:
    ModuleHandle() = default;
    explicit ModuleHandle(HMODULE module) : mModule(module) {}
    ~ModuleHandle() {
        if (mModule) {
            FreeLibrary(mModule);
        }
    }
    ModuleHandle(ModuleHandle&& other) noexcept : mModule(std::exchange(other.mModule, nullptr)) {}
    ModuleHandle& operator=(ModuleHandle&& other) noexcept {
        // The swap hands the old module to other, which frees it when it is destroyed; a self-move
        // swaps with itself and changes nothing.
        std::swap(mModule, other.mModule);
        return *this;
    }
    ModuleHandle(const ModuleHandle&) = delete;
    ModuleHandle& operator=(const ModuleHandle&) = delete;

    HMODULE Get() const { return mModule; }
    explicit operator bool() const { return mModule != nullptr; }

private:
    HMODULE mModule = nullptr;
};

} // namespace tolvane::platform::win32
