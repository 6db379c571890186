#pragma once

#include <string_view>

namespace tolvane::sim {

// The script tolvane-sim runs when none is given (examples/scripts/demo.txt).
std::string_view DemoScript();

} // namespace tolvane::sim
