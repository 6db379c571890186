#include "sim/runner/ScriptRunner.h"

#include <exception>
#include <utility>

#include "agent/AgentClasses.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "sim/runner/OperatorActions.h"
#include "sim/runner/RegistryText.h"
#include "sim/runner/RunStopped.h"
#include "ui/MessageBox.h"
#include "ui/frmMessageBox.h"

namespace tolvane::sim {

namespace {

std::string At(const ScriptAction& action) {
    return "line " + std::to_string(action.line) + " (" + action.source + "): ";
}

} // namespace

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
        CheckSettled("the script ended");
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
    if (frmMessageBox* box = FacingMessageBox(mWindows->ActiveForm());
        box && action.kind != ActionKind::Answer)
        throw RunStopped{At(action) + "the message box \"" + box->lblMessage.Caption() +
                         "\" is not answered (\"answer CODE\" presses one of its buttons)"};
    ++mRunning;
    struct Done {
        int& running;
        ~Done() { --running; }
    } done{mRunning};
    try {
        Perform(action);
    } catch (const Error& e) {
        throw RunStopped{At(action) + e.Description()};
    } catch (const std::exception& e) {
        throw RunStopped{At(action) + e.what()};
    }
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

// A point where the script has no more to say: nothing may still wait for the operator or the host.
void ScriptRunner::CheckSettled(const std::string& when) {
    if (frmMessageBox* box = FacingMessageBox(mWindows->ActiveForm()))
        throw RunStopped{when + " while the message box \"" + box->lblMessage.Caption() +
                         "\" is not answered"};
    if (mWindows->System().ModalDepth() > 0)
        throw RunStopped{when + " while the modal form " +
                         (mWindows->ActiveForm() ? mWindows->ActiveForm()->Name() : std::string("?")) +
                         " is open"};
    if (mRunning > 0)
        throw RunStopped{when + " while the server still waits for the host to complete a line"};
}

void ScriptRunner::PumpUntil(const bool& done) {
    while (!done) {
        mWindows->System().DoEvents();
        if (!done)
            mWindows->System().WaitMessage();
    }
}

// Queued operator actions run only when nothing else is pending, so a marker action that runs means
// the message loop has become idle.
void ScriptRunner::SettleUntilIdle() {
    bool idle = false;
    mWindows->Operated().Enqueue("idle", [this, &idle](forms::OperatorDriver&) {
        CheckSettled("the host's teardown ended");
        idle = true;
    });
    PumpUntil(idle);
}

void ScriptRunner::PrintTranscript() {
    const auto& lines = mSession.Host().GetTranscript().Lines();
    for (; mPrinted < lines.size(); ++mPrinted)
        mOut << lines[mPrinted] << '\n';
    mOut.flush();
}

} // namespace tolvane::sim
