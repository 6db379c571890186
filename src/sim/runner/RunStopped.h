#pragma once

#include <string>

namespace tolvane::sim {

// Ends a run from wherever the failing script line sits, possibly deep inside the server's nested
// message loops. Deliberately neither an automation Error nor a std::exception: the server's error
// traps and its catch-alls for std::exception must not swallow it on its way out.
struct RunStopped {
    std::string message;
};

} // namespace tolvane::sim
