#pragma once

#include "platform/Registry.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tolvane::platform::portable {

// The registry as an in-memory tree, optionally backed by a REGEDIT4 file (see RegFile.h): the file is
// loaded once when the store is created and rewritten atomically after every change. A change that
// cannot be saved throws PlatformError and is undone in memory. Names and values may not contain line
// breaks, which the file format cannot carry, nor NUL characters, at which the Windows registry cuts;
// a key path with one names no key.
class PortableRegistry final : public Registry {
public:
    // A store in memory only.
    PortableRegistry();
    // A store backed by file; a missing file is an empty store. Throws PlatformError when the file
    // cannot be read or is malformed.
    explicit PortableRegistry(std::filesystem::path file);
    ~PortableRegistry() override;

    // Backed by the file named by the environment variable TOLVANE_REGISTRY, or memory only when the
    // variable is unset or empty.
    static std::unique_ptr<PortableRegistry> FromEnvironment();

    std::unique_ptr<RegistryKey> OpenKey(std::string_view path) override;
    std::unique_ptr<RegistryKey> CreateKey(std::string_view path) override;
    bool KeyExists(std::string_view path) override;
    bool DeleteKey(std::string_view path) override;

    struct Store;

private:
    std::shared_ptr<Store> mStore;
};

} // namespace tolvane::platform::portable
