#pragma once

#include <memory>
#include <string_view>

#include "platform/Registry.h"

namespace tolvane::sim {

// A registry store in memory holding the keys and string values of REGEDIT4 text (a world's
// "registry"); nothing is ever written to a file. Throws platform::PlatformError naming `origin` and
// the line when the text is malformed.
std::unique_ptr<platform::Registry> RegistryFromText(std::string_view regText, std::string_view origin);

} // namespace tolvane::sim
