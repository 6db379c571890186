#pragma once

#include <string>

#include "explore/Random.h"

namespace tolvane::explore {

// What a session starts from: the simulated host's world (JSON, as tolvane-sim reads it) and the
// script's first line, which starts one of the nine agents.
struct SessionStart {
    std::string world;
    std::string startLine;
};

// Draws a small world: features of every type family, the viewing planes, core data with values of
// every sign and size, report defaults of 0 to 20 rows with limit or bilateral columns, touch and
// large format, English or German, and now and then a refused line, a status other than 0, host calls
// around a line or one of the host failures (a failing call, Terminate or a release at a wait).
SessionStart DrawSessionStart(Random& random);

} // namespace tolvane::explore
