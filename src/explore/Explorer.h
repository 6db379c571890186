#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explore/Oracle.h"
#include "explore/Session.h"
#include "explore/SessionDraw.h"

namespace tolvane::explore {

struct ExploreOptions {
    uint64_t seed = 1;
    std::chrono::seconds duration{120};
    std::optional<long> maxSessions; // a bound by count as well, for tests
    std::filesystem::path work;      // the sessions' folder
    std::function<SessionStart(Random&)> draw = DrawSessionStart;
    std::chrono::seconds quiet{120};      // a session that plays no line for this long hangs
    std::chrono::seconds shrinkTime{120}; // the time a finding's script may take to shrink
};

struct ExploreReport {
    long sessions = 0;
    long actions = 0;
    long stopped = 0; // sessions whose operator met a line it could not play
    double seconds = 0;
    std::optional<Finding> finding;
    long session = -1;               // the session that found it
    std::vector<std::string> found;  // its script as it ran
    std::vector<std::string> script; // shrunk
    std::string world;
};

// Plays sessions drawn from the seed, one after another, each in a process of its own, until the time
// is up or a session finds a fault; a finding's script is shrunk to the lines that still find it.
ExploreReport Explore(const ExploreOptions& options);

// The lines a drawn session plays: `start`, then up to a drawn number of the operator's and the host's
// actions, then the way out of the forms left open.
LineSource Drawing(Random& random, std::string start);

// The lines of `script`, then the way out of the modal forms left open.
LineSource Replaying(std::vector<std::string> script);

// Replays a script in a process of its own with the oracle's checks.
SessionOutcome Replay(const std::vector<std::string>& script, const std::string& world,
                      const std::filesystem::path& work, std::chrono::seconds quiet);

} // namespace tolvane::explore
