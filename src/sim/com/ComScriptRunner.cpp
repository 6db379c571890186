#include "sim/com/ComScriptRunner.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "agent/AgentClasses.h"
#include "automation/CreateObject.h"
#include "com/ComActivation.h"
#include "operatorline/RunStopped.h"
#include "platform/ExecutablePath.h"
#include "platform/ScopeExit.h"
#include "support/RegEntry.h"

namespace tolvane::sim {

namespace channel = operatorline::channel;

namespace {

// How long the host waits for the server to settle before it gives up on the run.
constexpr auto SettleLimit = std::chrono::seconds(60);
// How often a wait looks whether the server is still there.
constexpr int32_t WatchIntervalMs = 200;

} // namespace

ComScriptRunner::ComScriptRunner(sim::World world, std::ostream& out, std::filesystem::path workingFolder)
    : mOut(out), mScope(mWindows),
      mWindow([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          return OnMessage(message, wParam, lParam, result);
      }),
      mRegistry(world.registry, "world.registry", RegEntry().DefaultRoot()),
      mSession(
          std::move(world), [this](std::function<void()> task) { Post(std::move(task)); },
          std::move(workingFolder)),
      mServed(platform::ExecutablePath().wstring()) {
    // The agents come from the server; the host's own components stay in this process.
    for (const AgentClass& agentClass : AgentClasses())
        RegisterClassFactory(std::string(agentClass.progId),
                             [progId = agentClass.progId] { return com::CreateComObject(progId); });
    // The server that COM starts for this host inherits the variable and opens its port for this window.
    channel::SetHostWindowInEnvironment(mWindow.Handle());
    mWatch = mWindows.StartTimer(WatchIntervalMs, [] {});
}

ComScriptRunner::~ComScriptRunner() {
    mWindows.StopTimer(mWatch);
    mSession.Abandon();
}

bool ComScriptRunner::Run(const std::vector<operatorline::ScriptAction>& script) {
    mScript = &script;
    mNext = 0;
    try {
        while (mNext < script.size())
            Step(script[mNext++]);
        Settle();
        operatorline::CheckSettled(mServerState, "the script ended");
        CallAgent([this] { mSession.Finish(); });
        Settle();
        operatorline::CheckSettled(mServerState, "the host's teardown ended");
        PrintTranscript();
        return true;
    } catch (const operatorline::RunStopped& stop) {
        mFailure = stop.message;
    } catch (const std::exception& e) {
        mFailure = e.what();
    }
    PrintTranscript();
    mSession.Abandon();
    return false;
}

void ComScriptRunner::Step(const operatorline::ScriptAction& action) {
    Settle();
    PrintTranscript();
    operatorline::CheckLineMayRun(mServerState, action);
    operatorline::RunScriptLine(action, [&] {
        switch (action.kind) {
        case operatorline::ActionKind::Start:
            return CallAgent([&] { mSession.Start(action.argument, action.commandLine); });
        case operatorline::ActionKind::Host:
            return CallAgent([&] { mSession.Call(action.host); });
        default:
            if (!mPort)
                throw std::runtime_error("no agent is running (start one with \"start PROGID\")");
            if (!SendLine(action))
                throw std::runtime_error("the server did not take the line");
        }
    });
}

void ComScriptRunner::CallAgent(const std::function<void()>& call) {
    mInHostCall = true;
    const ScopeExit returned([this] { mInHostCall = false; });
    call();
}

bool ComScriptRunner::SendLine(const operatorline::ScriptAction& action) {
    return channel::Send(mPort, mWindow.Handle(), channel::Kind::Perform,
                         operatorline::EncodeOperatorAction(action));
}

void ComScriptRunner::AskForReport() {
    channel::Send(mPort, mWindow.Handle(), channel::Kind::Report, std::to_string(++mReportsAsked));
}

// Inside a call to the agent only sent messages reach this process: when the server, idle, waits for
// the operator in a modal form, the next line goes to it from here if it is an operator line.
void ComScriptRunner::ServeWhileHostWaits() {
    if (!mInHostCall || mServerFailure || !mScript || mNext >= mScript->size())
        return;
    if (!mServerState.messageBox && mServerState.modalDepth == 0)
        return;
    const operatorline::ScriptAction& next = (*mScript)[mNext];
    if (next.kind == operatorline::ActionKind::Start || next.kind == operatorline::ActionKind::Host)
        return;
    ++mNext;
    PrintTranscript();
    try {
        if (!SendLine(next))
            throw std::runtime_error("the server did not take the line");
    } catch (const std::exception& e) { // this runs in the window procedure: the wait reports it
        mServerFailure = operatorline::LinePrefix(next) + e.what();
        return;
    }
    AskForReport();
}

// Both sides are idle: this process has run every task it had, and the server, asked for its state,
// answered from an idle loop while nothing new happened here.
void ComScriptRunner::Settle() {
    for (;;) {
        PumpUntil([this] { return mTasksPending == 0; }, "the host's own tasks");
        if (mSession.Running() && !mPort)
            PumpUntil([this] { return mPort != nullptr; },
                      "the server's operator port (a server started by another client has none)");
        if (!mPort || ServerGone()) {
            mPort = nullptr;
            mServerState = {};
            return;
        }
        const auto activity = [this] { return mTasksRun + mSession.Host().GetTranscript().Lines().size(); };
        const uint64_t before = activity();
        AskForReport();
        const uint32_t ask = mReportsAsked;
        PumpUntil([this, ask] { return mReportsAnswered == ask || ServerGone(); }, "the server's state");
        if (ServerGone())
            continue;
        if (mTasksPending == 0 && activity() == before)
            return;
    }
}

bool ComScriptRunner::ServerGone() const {
    return mPort && !IsWindow(mPort);
}

void ComScriptRunner::PumpUntil(const std::function<bool()>& done, const char* waitingFor) {
    const auto limit = std::chrono::steady_clock::now() + SettleLimit;
    mWindows.WaitUntil([&] {
        if (mServerFailure)
            throw operatorline::RunStopped{std::exchange(mServerFailure, std::nullopt).value()};
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > limit)
            throw std::runtime_error(std::string("the run did not settle: still waiting for ") + waitingFor);
        return false;
    });
}

void ComScriptRunner::Post(std::function<void()> task) {
    ++mTasksPending;
    mWindows.Post([this, task = std::move(task)] {
        --mTasksPending;
        ++mTasksRun;
        task();
    });
}

// Runs inside the window procedure: records what the server said, and never throws.
bool ComScriptRunner::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == channel::PortOpenedMessage) {
        mPort = reinterpret_cast<HWND>(wParam);
        mServerState = {};
        result = 0;
        return true;
    }
    if (message != WM_COPYDATA)
        return false;
    const auto received = channel::Receive(mPort, wParam, lParam);
    result = received ? TRUE : FALSE;
    if (received)
        OnReceived(*received);
    return true;
}

void ComScriptRunner::OnReceived(const channel::Received& received) {
    const size_t separator = received.text.find('\x1f');
    switch (received.kind) {
    case channel::Kind::State: {
        const auto state =
            separator == std::string::npos
                ? std::nullopt
                : operatorline::DecodeOperatorState(std::string_view(received.text).substr(separator + 1));
        if (!state) {
            mServerFailure = "the server reported a state that cannot be read";
            return;
        }
        uint32_t answered = 0;
        std::from_chars(received.text.data(), received.text.data() + separator, answered);
        mServerState = *state;
        mReportsAnswered = answered;
        ServeWhileHostWaits();
        return;
    }
    case channel::Kind::MessageShown:
        mSession.Host().GetTranscript().Add(
            "message " + received.text.substr(0, separator) + " | " +
            (separator == std::string::npos ? std::string() : received.text.substr(separator + 1)));
        if (mInHostCall)
            AskForReport(); // its answer comes from the box's loop, when the operator may act
        return;
    case channel::Kind::Failed:
        mServerFailure = received.text;
        return;
    default:
        return;
    }
}

void ComScriptRunner::PrintTranscript() {
    mSession.Host().GetTranscript().PrintNew(mOut, mPrinted);
}

} // namespace tolvane::sim
