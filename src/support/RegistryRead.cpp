/*
 * Reads one registry string below the default root without raising.
 */
#include "support/RegistryRead.h"

#include "support/RegEntry.h"

namespace tolvane {

std::string ReadRegistryString(std::string_view keyPath, std::string_view name) {
    RegEntry entry;
    // Testing first means OpenKey, which raises on a missing key, is only called for a key that
    // exists.
    if (!entry.TestKey(keyPath)) {
        return {};
    }
    entry.OpenKey(keyPath);
    return entry.GetString(name);
}

} // namespace tolvane
