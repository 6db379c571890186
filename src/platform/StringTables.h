#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tolvane::platform {

// A loaded resource module (a resource-only DLL) whose string tables can be read. The module stays
// loaded until the object is destroyed.
class StringTableModule {
public:
    virtual ~StringTableModule() = default;

    // The text numbered id, converted to UTF-8. Only the low 16 bits of id select the text, as with
    // LoadString. A missing text and an empty one both give nothing: the module format stores them
    // alike.
    virtual std::optional<std::string> ReadString(uint32_t id) const = 0;
};

class StringTables {
public:
    virtual ~StringTables() = default;

    // The module at path, or nullptr when no file is there. Throws PlatformError when the file exists
    // but is not a usable module.
    virtual std::unique_ptr<StringTableModule> LoadModule(const std::filesystem::path& path) = 0;
};

} // namespace tolvane::platform
