#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The string value name of the key path (relative to the server's root key), or "" when the key or
// the value is missing. Never raises: the settings read this way all have "" as their default.
std::string ReadRegistryString(std::string_view keyPath, std::string_view name);

} // namespace tolvane
