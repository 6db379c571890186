#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::explore {

// Whether a script still fails the same way; the lines it played up to the failure when it does.
using StillFails =
    std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>& script)>;

// Removes lines from a failing script (never its first, which starts the agent) while it still fails:
// ever smaller chunks down to single lines, until no line can go or the time is up.
std::vector<std::string> Shrink(std::vector<std::string> script, const StillFails& stillFails,
                                std::chrono::steady_clock::time_point until);

} // namespace tolvane::explore
