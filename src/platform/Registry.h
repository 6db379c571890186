#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::platform {

// One string value of a key; the default value has the empty name.
struct RegistryValue {
    std::string name;
    std::string data;

    bool operator==(const RegistryValue&) const = default;
};

// An open key below HKEY_LOCAL_MACHINE; closing happens when the object is destroyed. Names compare
// case-insensitively and keep the case they were created with. Values are UTF-8 text.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    // The value's text, or nothing when the value is missing or not a string.
    virtual std::optional<std::string> GetString(std::string_view name) const = 0;
    // Writes a string value (creating or replacing it). Throws PlatformError when it cannot be stored.
    virtual void SetString(std::string_view name, std::string_view data) = 0;
    // True when the value existed and was removed.
    virtual bool DeleteValue(std::string_view name) = 0;
    // The string values in enumeration order (stable between calls while nothing changes).
    virtual std::vector<RegistryValue> Values() const = 0;
    // Names of the direct subkeys in enumeration order.
    virtual std::vector<std::string> SubKeys() const = 0;
};

// The machine hive. Paths are relative to HKEY_LOCAL_MACHINE and backslash-separated, for example
// "SOFTWARE\Kestrand\Common"; an empty path or an empty component is invalid.
class Registry {
public:
    virtual ~Registry() = default;

    // The existing key, or nullptr when it is missing or the path is invalid.
    virtual std::unique_ptr<RegistryKey> OpenKey(std::string_view path) = 0;
    // Opens the key, creating every missing component. Throws PlatformError on failure.
    virtual std::unique_ptr<RegistryKey> CreateKey(std::string_view path) = 0;
    virtual bool KeyExists(std::string_view path) = 0;
    // Deletes the key with all its subkeys; false when it did not exist. Throws PlatformError when
    // the change cannot be stored.
    virtual bool DeleteKey(std::string_view path) = 0;
};

} // namespace tolvane::platform
