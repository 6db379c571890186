#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "explore/Session.h"

namespace tolvane::explore {

// Plays a session in a child process, so that a crash, a sanitizer's report or a wait that never ends
// is a finding like the oracle's. `play` runs in the child and passes each line it plays to `heard`;
// the child's standard error goes to `errors`. A child that plays no line for `quiet` is ended.
SessionOutcome
PlayIsolated(const std::function<SessionOutcome(const std::function<void(const std::string&)>& heard)>& play,
             std::chrono::seconds quiet, const std::filesystem::path& errors);

} // namespace tolvane::explore
