#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
    std::vector<SafeArray> recorded; // instruction arrays received, in order
};

} // namespace tolvane::sim
