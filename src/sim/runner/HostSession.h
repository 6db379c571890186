#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "automation/Object.h"
#include "operatorline/ScriptAction.h"
#include "sim/SimHost.h"

namespace tolvane::sim {

// The simulated host and the one agent it runs: starts the agent, makes the host's own calls on it
// and ends the session as a host does. Failures of the script's requests throw std::runtime_error or
// the automation Error of the call.
class HostSession {
public:
    HostSession(World world, Poster post, std::filesystem::path workingFolder);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    SimHost& Host() noexcept { return mHost; }
    // True from a successful start until the host releases the agent.
    bool Running() const noexcept { return static_cast<bool>(mAgent); }

    // Creates the agent by ProgID and calls its Initialize with the host context and the command line.
    void Start(const std::string& progId, const std::string& commandLine);
    // A host call between operator actions; an error the agent raises is written to the transcript.
    void Call(operatorline::HostAction action);
    // The usual end: Terminate, unless the host has called it since the start, then release.
    void Finish();
    // Tears down after a failed run without writing to the transcript: completes a line the agent may
    // still wait for, terminates and releases it.
    void Abandon() noexcept;

private:
    void CallAgent(const std::string& member);
    bool TerminateCalled() const;
    void Release();

    SimHost mHost;
    ObjectRef mAgent;
    size_t mStartedAt = 0; // transcript length when the agent started
};

} // namespace tolvane::sim
