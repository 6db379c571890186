#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explore/Oracle.h"

namespace tolvane::forms {
class Form;
}

namespace tolvane::explore {

// Gives the next line of a session from what the operator faces and whether the host still holds
// its agent; nothing ends the session.
using LineSource = std::function<std::optional<std::string>(forms::Form* facing, bool agentRunning)>;

struct SessionOutcome {
    std::vector<std::string> lines; // the script as it ran
    std::optional<Finding> finding;
    std::string stopped; // why a session without a finding stopped early (a line the operator cannot play)
};

// Plays one session in `folder` (emptied first, and the working folder meanwhile) against the
// simulated host of `world`, with the oracle's checks after every settled line and when the host has
// ended the session. `heard` is told each line before it runs.
SessionOutcome PlaySession(const std::string& world, const LineSource& next,
                           const std::function<void(const std::string&)>& heard,
                           const std::filesystem::path& folder);

} // namespace tolvane::explore
