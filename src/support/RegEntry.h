#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::platform {
class RegistryKey;
}

namespace tolvane {

// One row of RegEntry::QueryValues: a value's name and its data text.
struct RegValueRow {
    std::string Name;
    std::string Data;

    bool operator==(const RegValueRow&) const = default;
};

// One open key of the machine hive below DefaultRoot ("SOFTWARE\Kestrand"), through
// platform::Service<platform::Registry>(). Reads never raise: with no key open, or for a missing or
// unreadable value, they give "" or false. Failures to open, create or write raise 5001, 5000 and
// 5002 with numbered descriptions. The key is closed when another is opened or the object goes.
class RegEntry {
public:
    // Values whose data hold more characters than this read as "".
    static constexpr std::size_t MaxDataLength = 255;

    RegEntry();
    ~RegEntry();
    RegEntry(RegEntry&&) noexcept;
    RegEntry& operator=(RegEntry&&) noexcept;
    RegEntry(const RegEntry&) = delete;
    RegEntry& operator=(const RegEntry&) = delete;

    const std::string& DefaultRoot() const { return mDefaultRoot; }
    void SetDefaultRoot(std::string root) { mDefaultRoot = std::move(root); }

    // Opens an existing key; blanks around the path and trailing backslashes are ignored.
    void OpenKey(std::string_view path);
    // True when the key exists; the path is taken as it is and the open key stays open.
    bool TestKey(std::string_view path) const;
    // Opens the key, creating every missing component, and keeps it open.
    void CreateKey(std::string_view path);
    bool IsOpen() const { return mKey != nullptr; }

    std::string GetString(std::string_view name) const;
    // False for "", "0", "no" and "false" (any case) and for a missing value; true otherwise.
    bool GetBoolean(std::string_view name) const;
    // Writes a string value; an empty text deletes the value instead.
    void SetString(std::string_view name, std::string_view value);
    // Writes "true" or "false".
    void SetBoolean(std::string_view name, bool flag);
    void DeleteValue(std::string_view name);
    // Fills table with one row per value, in enumeration order, and returns their count. With no
    // values the table holds one empty row. Data that would read as "" through GetString are listed
    // as "" so that the values after them are still listed.
    int32_t QueryValues(std::vector<RegValueRow>& table) const;

private:
    std::string FullPath(std::string_view path) const;

    std::string mDefaultRoot = "SOFTWARE\\Kestrand";
    std::unique_ptr<platform::RegistryKey> mKey;
};

} // namespace tolvane
