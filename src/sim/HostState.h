#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "automation/SafeArray.h"
#include "sim/Transcript.h"
#include "sim/World.h"

namespace tolvane::sim {

// Runs a task later, from the message loop (never inside the call that posts it).
using Poster = std::function<void(std::function<void()>)>;

// The simulated host's state, shared by its component objects. The objects hold it weakly, so that a
// component that outlives its host reports the host as gone instead of touching freed memory.
struct HostState {
    World world;
    Transcript transcript;
    Poster post;
    std::filesystem::path workingFolder;
    ObjectRef agent;
    int32_t serial = 0; // this host's CommonDataHandle
    int32_t status = 0; // S0: status of the last executed line
    int32_t lastCommandId = 0;
    std::vector<SafeArray> recorded;                     // instruction arrays received, in order
    int32_t calls = 0;                                   // calls of the components' members so far
    int32_t waits = 0;                                   // lines posted for the agent to wait on so far
    std::function<void()> onRelease;                     // the owner of the agent lets go of it too
    std::function<void(std::string_view member)> onCall; // told of each counted call before it runs
};

} // namespace tolvane::sim
