/*
 * Turns REGEDIT4 text into a RegistryNode tree, can refuse a tree that fills keys outside a given
 * path, and copies a tree's keys and string values into any platform::Registry. ParseRegText and
 * WriteRegText are the two steps; RegistryFromText chains them into a fresh in-memory store.
 */
#include "sim/runner/RegistryText.h"

#include <string>

#include "platform/PlatformError.h"
#include "platform/Text.h"
#include "platform/portable/PortableRegistry.h"
#include "platform/portable/RegFile.h"

namespace tolvane::sim {

namespace {

using platform::portable::RegistryNode;

// A key is written when it holds values or nothing below it: creating it creates its parents too.
bool IsFilled(const RegistryNode& node) {
    return !node.values.empty() || node.children.empty();
}

bool LiesBelow(const std::string& path, std::string_view below) {
    const std::string folded = FoldCase(path);
    const std::string root = FoldCase(below);
    // The backslash keeps "Software\Foo2" from counting as below "Software\Foo"; case is ignored
    // on both sides.
    return folded == root || folded.starts_with(root + "\\");
}

void CheckBelow(const RegistryNode& node, const std::string& path, std::string_view below,
                std::string_view origin) {
    for (const auto& [folded, child] : node.children) {
        const std::string childPath = path.empty() ? child->name : path + "\\" + child->name;
        // Only filled keys are judged, so unfilled parents on the way to the path, such as
        // "Software" for "Software\Foo", pass.
        if (IsFilled(*child) && !LiesBelow(childPath, below))
            throw platform::PlatformError(std::string(origin) + ": the key HKEY_LOCAL_MACHINE\\" + childPath +
                                          " lies outside HKEY_LOCAL_MACHINE\\" + std::string(below));
        // The walk goes on below every child, since a filled key may sit under an unfilled one.
        CheckBelow(*child, childPath, below, origin);
    }
}

void CopyKeys(const RegistryNode& node, const std::string& path, platform::Registry& target) {
    for (const auto& [folded, child] : node.children) {
        const std::string childPath = path.empty() ? child->name : path + "\\" + child->name;
        if (IsFilled(*child)) {
            // Keys without values of their own are not created here; their filled descendants
            // create them.
            const std::unique_ptr<platform::RegistryKey> key = target.CreateKey(childPath);
            for (const auto& value : child->values)
                if (value.isString)
                    key->SetString(value.name, value.data);
        }
        CopyKeys(*child, childPath, target);
    }
}

} // namespace

std::unique_ptr<platform::Registry> RegistryFromText(std::string_view regText, std::string_view origin) {
    auto registry = std::make_unique<platform::portable::PortableRegistry>();
    // No path is given, so a key anywhere is accepted.
    WriteRegText(ParseRegText(regText, origin), *registry);
    return registry;
}

RegistryNode ParseRegText(std::string_view regText, std::string_view origin, std::string_view below) {
    RegistryNode tree;
    platform::portable::ApplyRegText(regText, std::string(origin), tree);
    // An empty below turns the check off.
    if (!below.empty())
        CheckBelow(tree, "", below, origin);
    return tree;
}

void WriteRegText(const RegistryNode& tree, platform::Registry& target) {
    CopyKeys(tree, "", target);
}

} // namespace tolvane::sim
