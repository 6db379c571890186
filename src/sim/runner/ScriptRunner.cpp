#include "sim/runner/ScriptRunner.h"

#include <exception>
#include <utility>

#include "agent/AgentClasses.h"
#include "forms/Form.h"
#include "platform/ScopeExit.h"
#include "sim/runner/OperatorActions.h"
#include "sim/runner/OperatorLine.h"
#include "sim/runner/RegistryText.h"
#include "sim/runner/RunStopped.h"
#include "ui/MessageBox.h"

namespace tolvane::sim {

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

ScriptRunner::~ScriptRunner() {
    modMessageBox::SetMessageObserver({});
    mWindows->Operated().ClearScript();
    mSession.Abandon();
}

bool ScriptRunner::Run(const std::vector<ScriptAction>& script) {
    for (const ScriptAction& action : script)
        mWindows->Operated().Enqueue(action.source,
                                     [this, &action](forms::OperatorDriver&) { Step(action); });
    mWindows->Operated().Enqueue("end of script", [this](forms::OperatorDriver&) {
        CheckSettled(State(), "the script ended");
        mEnded = true;
    });
    try {
        PumpUntil(mEnded);
        mSession.Finish();
        SettleUntilIdle();
        PrintTranscript();
        return true;
    } catch (const RunStopped& stop) {
        mFailure = stop.message;
    } catch (const std::exception& e) {
        mFailure = e.what();
    }
    PrintTranscript();
    mWindows->Operated().ClearScript();
    mSession.Abandon();
    return false;
}

void ScriptRunner::Step(const ScriptAction& action) {
    PrintTranscript();
    CheckLineMayRun(State(), action);
    ++mRunning;
    const ScopeExit done([this] { --mRunning; });
    RunScriptLine(action, [&] { Perform(action); });
}

void ScriptRunner::Perform(const ScriptAction& action) {
    switch (action.kind) {
    case ActionKind::Start:
        return mSession.Start(action.argument, action.commandLine);
    case ActionKind::Host:
        return mSession.Call(action.host);
    default:
        return PerformOperatorAction(mWindows->Operated().Driver(), action);
    }
}

OperatorState ScriptRunner::State() const {
    return ObserveOperator(mWindows->System(), mWindows->Operated().ActiveForm(), mRunning);
}

void ScriptRunner::PumpUntil(const bool& done) {
    mWindows->System().WaitUntil([&done] { return done; });
}

// Queued operator actions run only when nothing else is pending, so a marker action that runs means
// the message loop has become idle.
void ScriptRunner::SettleUntilIdle() {
    bool idle = false;
    mWindows->Operated().Enqueue("idle", [this, &idle](forms::OperatorDriver&) {
        CheckSettled(State(), "the host's teardown ended");
        idle = true;
    });
    PumpUntil(idle);
}

void ScriptRunner::PrintTranscript() {
    mSession.Host().GetTranscript().PrintNew(mOut, mPrinted);
}

} // namespace tolvane::sim
