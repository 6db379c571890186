#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::platform::portable {

// One key of the in-memory registry tree. Values keep their insertion order; subkeys are ordered by
// their case-folded names, as Windows enumerates them.
struct RegistryNode {
    struct Value {
        std::string name;
        // String values hold their text; other types (dword:, hex:...) hold the text after "=" as it
        // stood in the .reg file, so that saving writes them back unchanged.
        std::string data;
        bool isString = true;
    };

    std::string name;
    std::vector<Value> values;
    std::map<std::string, std::shared_ptr<RegistryNode>> children;
    // Set when the key was deleted while an open handle still refers to it.
    bool deleted = false;

    Value* FindValue(std::string_view valueName);
    std::shared_ptr<RegistryNode> FindChild(std::string_view childName) const;
    // The existing child of that name, or a new one.
    std::shared_ptr<RegistryNode> AddChild(std::string_view childName);
    void SetString(std::string_view valueName, std::string_view data);
    bool RemoveValue(std::string_view valueName);
    void MarkDeleted();
};

// Splits a backslash-separated key path; nothing when the path or one of its components is empty.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

} // namespace tolvane::platform::portable
