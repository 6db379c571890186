#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "operatorline/OperatorChannel.h"
#include "operatorline/OperatorLine.h"
#include "operatorline/ScriptAction.h"
#include "sim/com/MessageLoopWindowSystem.h"
#include "sim/com/RegistryOverlay.h"
#include "sim/com/SimComponentObjects.h"
#include "sim/runner/HostSession.h"

namespace tolvane::sim {

// Runs an operator script with the agent in the real server (Tolvane.exe, started by COM) and the
// simulated host in this process. The host's lines (start, host calls, the end) run here; each operator
// line goes to the server's operator port and runs there on the real windows when the server's loop is
// idle. A line starts only when both processes have settled: this process has no task left and the
// server, asked for its state, answers from an idle loop with nothing new happening on either side in
// the meantime. So lines meet the dialogs in the same order as in one process, and the transcript is
// the same. While the host waits inside a call to its agent (Initialize, say) and the server opens a
// message box, the operator lines that follow are served from the message handler, each when the
// server is idle again, until the call returns. Transcript lines go to `out` as they happen.
class ComScriptRunner {
public:
    // A world's registry text is in the Windows registry while the runner lives (RegistryOverlay);
    // throws platform::PlatformError when it cannot be put there.
    ComScriptRunner(sim::World world, std::ostream& out, std::filesystem::path workingFolder);
    ~ComScriptRunner();
    ComScriptRunner(const ComScriptRunner&) = delete;
    ComScriptRunner& operator=(const ComScriptRunner&) = delete;

    // True when the script ran to its end and the host has terminated and released the agent;
    // otherwise Failure() says why.
    bool Run(const std::vector<operatorline::ScriptAction>& script);
    const std::string& Failure() const noexcept { return mFailure; }

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnReceived(const operatorline::channel::Received& received);
    void Post(std::function<void()> task);
    void Step(const operatorline::ScriptAction& action);
    void CallAgent(const std::function<void()>& call);
    bool SendLine(const operatorline::ScriptAction& action);
    void AskForReport();
    void ServeWhileHostWaits();
    void Settle();
    bool ServerGone() const;
    void PumpUntil(const std::function<bool()>& done, const char* waitingFor);
    void PrintTranscript();

    std::ostream& mOut;
    com::MessageLoopWindowSystem mWindows;
    forms::WindowSystemScope mScope;
    operatorline::channel::ChannelWindow mWindow;
    RegistryOverlay mRegistry;
    sim::HostSession mSession;
    SimComponentObjects mServed;
    const std::vector<operatorline::ScriptAction>* mScript = nullptr;
    size_t mNext = 0;         // the script line to run next
    bool mInHostCall = false; // a host line's call to the agent has not returned
    HWND mPort = nullptr;
    size_t mTasksPending = 0;
    uint64_t mTasksRun = 0;
    uint32_t mReportsAsked = 0;
    uint32_t mReportsAnswered = 0;
    operatorline::OperatorState mServerState;
    std::optional<std::string> mServerFailure;
    uint32_t mWatch = 0; // a timer that wakes waits to notice a server that went away
    size_t mPrinted = 0;
    std::string mFailure;
};

} // namespace tolvane::sim
