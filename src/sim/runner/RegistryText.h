#pragma once

#include <memory>
#include <string_view>

#include "platform/Registry.h"
#include "platform/portable/RegistryNode.h"

namespace tolvane::sim {

// A registry store in memory holding the keys and string values of REGEDIT4 text (a world's
// "registry"); nothing is ever written to a file. Throws platform::PlatformError naming `origin` and
// the line when the text is malformed.
std::unique_ptr<platform::Registry> RegistryFromText(std::string_view regText, std::string_view origin);

// The tree of REGEDIT4 text. With a non-empty `below`, a text that fills a key outside that path is
// refused. Throws platform::PlatformError naming `origin` (and the line, for malformed text).
platform::portable::RegistryNode ParseRegText(std::string_view regText, std::string_view origin,
                                              std::string_view below = {});

// Writes the keys and string values of the tree into `target`; values of other types are left out, as
// the in-memory store leaves them.
void WriteRegText(const platform::portable::RegistryNode& tree, platform::Registry& target);

} // namespace tolvane::sim
