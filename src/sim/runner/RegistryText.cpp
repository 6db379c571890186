#include "sim/runner/RegistryText.h"

#include <string>

#include "platform/portable/PortableRegistry.h"
#include "platform/portable/RegFile.h"

namespace tolvane::sim {

namespace {

void CopyKeys(const platform::portable::RegistryNode& node, const std::string& path,
              platform::Registry& target) {
    for (const auto& [folded, child] : node.children) {
        const std::string childPath = path.empty() ? child->name : path + "\\" + child->name;
        const std::unique_ptr<platform::RegistryKey> key = target.CreateKey(childPath);
        // The store serves string values only; other types are what the product never reads.
        for (const auto& value : child->values)
            if (value.isString)
                key->SetString(value.name, value.data);
        CopyKeys(*child, childPath, target);
    }
}

} // namespace

std::unique_ptr<platform::Registry> RegistryFromText(std::string_view regText, std::string_view origin) {
    platform::portable::RegistryNode root;
    platform::portable::ApplyRegText(regText, std::string(origin), root);
    auto registry = std::make_unique<platform::portable::PortableRegistry>();
    CopyKeys(root, "", *registry);
    return registry;
}

} // namespace tolvane::sim
