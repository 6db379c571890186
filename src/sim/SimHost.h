#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "automation/SafeArray.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The simulated host: the world's state, the host context object, the components created by ProgID
// and the transcript. Lines posted with CommandPost run later through `post` (the forms runtime's
// "run from the message loop"; a test can pass a queue it drains).
class SimHost {
public:
    // Writes the world's information file below `workingFolder` (WorldError when it cannot).
    SimHost(World world, Poster post, std::filesystem::path workingFolder = std::filesystem::current_path());
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // Registers the core data, feature library and context server ProgIDs for this host (the last
    // host to register serves them); the registrations are removed when this host is destroyed,
    // unless another host has registered since.
    void RegisterComponents();

    // The host context object to hand to an agent's Initialize.
    const ObjectRef& Context() const noexcept { return mContext; }
    // The agent that CommandComplete, Terminate and the other host calls go to.
    void SetAgent(ObjectRef agent);

    // The current state (features, current feature, result arrays, status …).
    World& State() noexcept { return mState->world; }
    const World& State() const noexcept { return mState->world; }
    // S0 of the last executed line.
    int32_t Status() const noexcept { return mState->status; }
    Transcript& GetTranscript() noexcept { return mState->transcript; }
    const Transcript& GetTranscript() const noexcept { return mState->transcript; }
    // The instruction arrays assigned to InstructionAccumulator, in order.
    const std::vector<SafeArray>& Recorded() const noexcept { return mState->recorded; }

private:
    std::shared_ptr<HostState> mState;
    ObjectRef mContext;
    bool mRegistered = false;
};

} // namespace tolvane::sim
