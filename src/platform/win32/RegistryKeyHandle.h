#pragma once

#include <windows.h>

#include <utility>

namespace tolvane::platform::win32 {

// Owns an open registry key and closes it on destruction.
class RegistryKeyHandle {
public:
    RegistryKeyHandle() = default;
    explicit RegistryKeyHandle(HKEY key) : mKey(key) {}
    ~RegistryKeyHandle() {
        if (mKey) {
            RegCloseKey(mKey);
        }
    }
    RegistryKeyHandle(RegistryKeyHandle&& other) noexcept : mKey(std::exchange(other.mKey, nullptr)) {}
    RegistryKeyHandle& operator=(RegistryKeyHandle&& other) noexcept {
        std::swap(mKey, other.mKey);
        return *this;
    }
    RegistryKeyHandle(const RegistryKeyHandle&) = delete;
    RegistryKeyHandle& operator=(const RegistryKeyHandle&) = delete;

    HKEY Get() const { return mKey; }
    // For the output parameter of RegOpenKeyEx/RegCreateKeyEx; the handle must be empty.
    HKEY* Receive() { return &mKey; }

private:
    HKEY mKey = nullptr;
};

} // namespace tolvane::platform::win32
