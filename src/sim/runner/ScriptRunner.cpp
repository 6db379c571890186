/*
 * Runs a script through the operator queue of the chosen window system. Each line is pulled only
 * when the queued "next line" action runs. Before a line executes, the action for the following
 * line is queued, so a line that opens a modal loop is continued from inside that loop. Run pumps
 * messages until the source runs dry, finishes the session and waits until idle. It prints the
 * transcript incrementally and converts any RunStopped or std::exception into Failure().
 */
#include "sim/runner/ScriptRunner.h"

#include <exception>
#include <utility>

#include "agent/AgentClasses.h"
#include "forms/Form.h"
#include "operatorline/OperatorActions.h"
#include "operatorline/OperatorLine.h"
#include "operatorline/RunStopped.h"
#include "platform/ScopeExit.h"
#include "sim/runner/RegistryText.h"
#include "ui/MessageBox.h"

namespace tolvane::sim {

// The members are built in declaration order. mScope needs mWindows to exist, and the session's
// post callback forwards tasks to the same window system.
ScriptRunner::ScriptRunner(World world, std::ostream& out, std::filesystem::path workingFolder,
                           WindowChoice windows)
    : mOut(out), mRegistry(RegistryFromText(world.registry, "world.registry")),
      mWindows(MakeRunnerWindows(windows)), mScope(mWindows->System()),
      mSession(
          std::move(world), [this](std::function<void()> task) { mWindows->System().Post(std::move(task)); },
          std::move(workingFolder)) {
    RegisterAgentClasses();
    modMessageBox::SetMessageObserver([this](const std::string& title, const std::string& text) {
        mSession.Host().GetTranscript().Add("message " + title + " | " + text);
    });
}

// Detaches the message observer and discards queued operator actions before abandoning the
// session, so no pending action or message callback reaches a session that is being torn down.
ScriptRunner::~ScriptRunner() {
    modMessageBox::SetMessageObserver({});
    mWindows->Operated().ClearScript();
    mSession.Abandon();
}

bool ScriptRunner::Run(const std::vector<operatorline::ScriptAction>& script) {
    size_t next = 0;
    // The lambda keeps its own position in `next` and returns each line once, in order, then
    // nullopt for ever.
    return Run([&script, &next]() -> std::optional<operatorline::ScriptAction> {
        if (next == script.size())
            return std::nullopt;
        return script[next++];
    });
}

bool ScriptRunner::Run(NextLine next) {
    mNext = std::move(next);
    EnqueueNext();
    // Either exception type lands below, where whatever the transcript gained before the stop is
    // printed, queued actions are dropped and the session is abandoned, with false as the result.
    try {
        PumpUntil(mEnded);
        mSession.Finish();
        SettleUntilIdle();
        PrintTranscript();
        return true;
    } catch (const operatorline::RunStopped& stop) {
        mFailure = stop.message;
    } catch (const std::exception& e) {
        mFailure = e.what();
    }
    PrintTranscript();
    mWindows->Operated().ClearScript();
    mSession.Abandon();
    return false;
}

// The next line is queued before this one runs, so that it runs inside a modal loop this one opens.
void ScriptRunner::EnqueueNext() {
    mWindows->Operated().Enqueue("next line", [this](forms::OperatorDriver&) {
        std::optional<operatorline::ScriptAction> action = mNext();
        if (!action) {
            operatorline::CheckSettled(State(), "the script ended");
            mEnded = true;
            return;
        }
        // A deque keeps earlier elements in place when it grows, so the reference handed to Step
        // stays valid while later lines are appended from nested loops.
        mLines.push_back(std::move(*action));
        EnqueueNext();
        Step(mLines.back());
    });
}

void ScriptRunner::Step(const operatorline::ScriptAction& action) {
    PrintTranscript();
    operatorline::CheckLineMayRun(State(), action);
    // Counts nesting: while this line waits in a modal loop, the next line runs with mRunning at
    // 2. ScopeExit lowers the count even if the line throws.
    ++mRunning;
    const ScopeExit done([this] { --mRunning; });
    operatorline::RunScriptLine(action, [&] { Perform(action); });
}

void ScriptRunner::Perform(const operatorline::ScriptAction& action) {
    switch (action.kind) {
    case operatorline::ActionKind::Start:
        return mSession.Start(action.argument, action.commandLine);
    case operatorline::ActionKind::Host:
        return mSession.Call(action.host);
    default:
        // All other kinds act through the operator driver on the form the operator currently
        // faces.
        return operatorline::PerformOperatorAction(mWindows->Operated().Driver(), action);
    }
}

operatorline::OperatorState ScriptRunner::State() const {
    return operatorline::ObserveOperator(mWindows->System(), mWindows->Operated().ActiveForm(), mRunning);
}

void ScriptRunner::PumpUntil(const bool& done) {
    mWindows->System().WaitUntil([&done] { return done; });
}

// Queued operator actions run only when nothing else is pending, so a marker action that runs means
// the message loop has become idle.
void ScriptRunner::SettleUntilIdle() {
    // The check runs before idle is set, so a host left unsettled after Finish throws out of
    // PumpUntil instead of passing.
    bool idle = false;
    mWindows->Operated().Enqueue("idle", [this, &idle](forms::OperatorDriver&) {
        operatorline::CheckSettled(State(), "the host's teardown ended");
        idle = true;
    });
    PumpUntil(idle);
}

void ScriptRunner::PrintTranscript() {
    // mPrinted records how many transcript lines have already gone to mOut, so repeated calls
    // write each line once.
    mSession.Host().GetTranscript().PrintNew(mOut, mPrinted);
}

} // namespace tolvane::sim
