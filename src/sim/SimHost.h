#pragma once

#include <filesystem>
#include <functional>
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
    // Lets go of the agent ("release" in the transcript); `owner` is then told to drop its reference
    // too. The world's releaseAtWait makes the host do this in the middle of a wait.
    void ReleaseAgent();
    void SetReleaseOwner(std::function<void()> owner);
    // `watcher` is told of every counted call of a component's member before the call runs (a test
    // looks at the host's files at each step).
    void WatchCalls(std::function<void(std::string_view member)> watcher);

    // The current state (features, current feature, result arrays, status …).
    World& State() noexcept { return mState->world; }
    const World& State() const noexcept { return mState->world; }
    // S0 of the last executed line.
    int32_t Status() const noexcept { return mState->status; }
    Transcript& GetTranscript() noexcept { return mState->transcript; }
    const Transcript& GetTranscript() const noexcept { return mState->transcript; }
    // The instruction arrays assigned to InstructionAccumulator, in order.
    const std::vector<SafeArray>& Recorded() const noexcept { return mState->recorded; }
    // Calls of the components' members and lines the agent waited on so far: the range of the world's
    // failCall and of terminateAtWait and releaseAtWait.
    int32_t HostCalls() const noexcept { return mState->calls; }
    int32_t Waits() const noexcept { return mState->waits; }

private:
    std::shared_ptr<HostState> mState;
    ObjectRef mContext;
    bool mRegistered = false;
};

} // namespace tolvane::sim
