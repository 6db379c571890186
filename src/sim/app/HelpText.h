#pragma once

#include <string_view>

namespace tolvane::sim {

// What `tolvane-sim --help` prints: usage, the world file in brief and the script actions.
std::string_view HelpText();

} // namespace tolvane::sim
