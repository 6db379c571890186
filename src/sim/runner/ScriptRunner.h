#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/WindowSystem.h"
#include "operatorline/OperatorLine.h"
#include "operatorline/ScriptAction.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "sim/runner/HostSession.h"
#include "sim/runner/RunnerWindows.h"

namespace tolvane::sim {

// Runs an operator script against the simulated host on the window system of its choice (headless
// unless told otherwise). Each line runs
// when the message loop has nothing else to do, against the form the operator faces then (the
// topmost modal form while one is open), so that a form opening in the middle of a line is served by
// the next lines. Transcript lines go to `out` in the order they happen.
//
// For the run the runner installs its own window system, a registry store holding the world's
// "registry" text (in memory only) and a message observer that writes "message <title> | <text>";
// everything is put back when the runner is destroyed. The text libraries are read from the
// executable's folder, where the build places them next to tolvane-sim.
class ScriptRunner {
public:
    // Throws WorldError when the information file cannot be written and platform::PlatformError when
    // the registry text is malformed.
    // Throws std::runtime_error when the build has no such window system.
    ScriptRunner(World world, std::ostream& out,
                 std::filesystem::path workingFolder = std::filesystem::current_path(),
                 WindowChoice windows = WindowChoice::Headless);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the script once. True when it ran to its end; then the host has terminated and released
    // the agent and the message loop is idle. Otherwise Failure() says why.
    bool Run(const std::vector<operatorline::ScriptAction>& script);
    // A script written while it runs: `next` is asked for each line once the line before has settled
    // (the message loop is idle, in whatever modal loop the operator faces); nothing ends the script.
    using NextLine = std::function<std::optional<operatorline::ScriptAction>()>;
    bool Run(NextLine next);
    const std::string& Failure() const noexcept { return mFailure; }

    SimHost& Host() noexcept { return mSession.Host(); }
    // True from the start of the agent until the host lets go of it.
    bool AgentRunning() const noexcept { return mSession.Running(); }
    forms::OperatedSystem& Operated() noexcept { return mWindows->Operated(); }
    // What the operator faces now.
    operatorline::OperatorState State() const;

private:
    void EnqueueNext();
    void Step(const operatorline::ScriptAction& action);
    void Perform(const operatorline::ScriptAction& action);
    void PumpUntil(const bool& done);
    void SettleUntilIdle();
    void PrintTranscript();

    std::ostream& mOut;
    platform::ScopedService<platform::Registry> mRegistry;
    std::unique_ptr<RunnerWindows> mWindows;
    forms::WindowSystemScope mScope;
    HostSession mSession;
    NextLine mNext;
    std::deque<operatorline::ScriptAction> mLines; // the lines asked for so far (a line waits by reference)
    size_t mPrinted = 0;                           // transcript lines written to mOut
    int mRunning = 0; // script lines in progress (a line waits in a nested loop while the next runs)
    bool mEnded = false;
    std::string mFailure;
};

} // namespace tolvane::sim
