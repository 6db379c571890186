/*
 * Implements lookup and edits on one key of the in-memory registry tree, and splits key paths into
 * their names. Values are searched linearly with a case-insensitive compare and stay in insertion
 * order. Subkeys live in a map keyed by FoldCase of their name, so FindChild and AddChild reach
 * the same entry whatever case the caller uses. MarkDeleted flags a whole subtree, so nodes still
 * held elsewhere can see the deletion.
 */
#include "platform/portable/RegistryNode.h"

#include "platform/Text.h"

#include <algorithm>

namespace tolvane::platform::portable {

RegistryNode::Value* RegistryNode::FindValue(std::string_view valueName) {
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const Value& v) { return EqualsIgnoringCase(v.name, valueName); });
    return it == values.end() ? nullptr : &*it;
}

std::shared_ptr<RegistryNode> RegistryNode::FindChild(std::string_view childName) const {
    const auto it = children.find(FoldCase(childName));
    return it == children.end() ? nullptr : it->second;
}

std::shared_ptr<RegistryNode> RegistryNode::AddChild(std::string_view childName) {
    // operator[] inserts an empty pointer for a new folded name. The child keeps the spelling it
    // was first created with, so AddChild("Foo") followed by AddChild("FOO") returns the node
    // named Foo.
    auto& child = children[FoldCase(childName)];
    if (!child) {
        child = std::make_shared<RegistryNode>();
        child->name = std::string(childName);
    }
    return child;
}

void RegistryNode::SetString(std::string_view valueName, std::string_view data) {
    if (Value* existing = FindValue(valueName)) {
        existing->data = std::string(data);
        existing->isString = true;
        return;
    }
    // A new value goes at the end, which keeps values in insertion order.
    values.push_back({std::string(valueName), std::string(data), true});
}

bool RegistryNode::RemoveValue(std::string_view valueName) {
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const Value& v) { return EqualsIgnoringCase(v.name, valueName); });
    if (it == values.end()) {
        return false;
    }
    values.erase(it);
    return true;
}

void RegistryNode::MarkDeleted() {
    deleted = true;
    for (auto& [folded, child] : children) {
        child->MarkDeleted();
    }
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('\\', start);
        // When end is npos the substring runs to the end of the path. For example, A\B gives A
        // then B, while A\\B or a trailing backslash yields an empty part and so returns nothing.
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        // The Windows registry cuts a name at a NUL character: such a path names no key.
        if (part.empty() || part.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        parts.emplace_back(part);
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace tolvane::platform::portable
