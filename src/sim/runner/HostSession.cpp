/*
 * Runs one agent for the simulated host and keeps mAgent in step with it: Start creates and
 * initializes the agent, Call makes the host's own calls, Finish ends a good run and Abandon a
 * failed one. The host's release owner callback resets mAgent, so Running turns false whenever the
 * host releases the agent. Host calls are written to the transcript as "call MEMBER", and
 * TerminateCalled looks for them there from the start of this agent on.
 */
#include "sim/runner/HostSession.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "automation/Conversions.h"
#include "automation/CreateObject.h"
#include "automation/Error.h"

namespace tolvane::sim {

namespace {
// Matches the line CallAgent writes for Terminate.
constexpr const char* TerminateLine = "call Terminate";
}

HostSession::HostSession(World world, Poster post, std::filesystem::path workingFolder)
    : mHost(std::move(world), std::move(post), std::move(workingFolder)) {
    mHost.RegisterComponents();
    // Whenever the host releases the agent, the session drops its own reference too.
    mHost.SetReleaseOwner([this] { mAgent.Reset(); });
}

HostSession::~HostSession() {
    Abandon();
}

void HostSession::Start(const std::string& progId, const std::string& commandLine) {
    if (mAgent)
        throw std::runtime_error("an agent is already running (the host releases it with \"host release\")");
    ObjectRef agent = CreateObject(progId);
    mAgent = agent;
    mHost.SetAgent(agent);
    // Taken before "call Initialize" is added, so the search for Terminate covers this agent's
    // lines only.
    mStartedAt = mHost.GetTranscript().Lines().size();
    mHost.GetTranscript().Add(commandLine.empty() ? "call Initialize" : "call Initialize " + commandLine);
    Variant args[] = {Variant(mHost.Context()), Variant(commandLine)};
    // mAgent stays set when Initialize fails, so Finish or Abandon still end the agent.
    if (!CBool(agent->Invoke("Initialize", InvokeKind::Method, args)))
        throw std::runtime_error("Initialize of " + progId + " returned False");
}

void HostSession::Call(operatorline::HostAction action) {
    if (!mAgent)
        throw std::runtime_error("no agent is running (start one with \"start PROGID\")");
    switch (action) {
    case operatorline::HostAction::ShowSelf:
        return CallAgent("ShowSelf");
    case operatorline::HostAction::PostDisable:
        return CallAgent("PostDisable");
    case operatorline::HostAction::PostEnable:
        return CallAgent("PostEnable");
    case operatorline::HostAction::Terminate:
        return CallAgent("Terminate");
    case operatorline::HostAction::Release:
        return Release();
    }
}

void HostSession::CallAgent(const std::string& member) {
    const ObjectRef agent = mAgent; // the call may end in a release of the host's reference
    mHost.GetTranscript().Add("call " + member);
    try {
        agent->Call(member);
    } catch (const Error& e) {
        mHost.GetTranscript().Add("error " + member + " " + std::to_string(e.Number()) + " " +
                                  e.Description());
    }
}

bool HostSession::TerminateCalled() const {
    const auto& lines = mHost.GetTranscript().Lines();
    // The start is clamped to the transcript length; with mStartedAt 5 and 3 lines the range is
    // empty and the result is false.
    return std::find(lines.begin() + static_cast<std::ptrdiff_t>(std::min(mStartedAt, lines.size())),
                     lines.end(), TerminateLine) != lines.end();
}

void HostSession::Release() {
    mHost.ReleaseAgent();
}

void HostSession::Finish() {
    if (!mAgent)
        return;
    // Skipped when the script already terminated the agent, so Terminate is not called twice.
    if (!TerminateCalled())
        CallAgent("Terminate");
    Release();
}

void HostSession::Abandon() noexcept {
    if (!mAgent)
        return;
    // mAgent is cleared first, so the session counts as stopped even when the calls below fail.
    const ObjectRef agent = std::exchange(mAgent, ObjectRef());
    mHost.SetAgent(ObjectRef());
    try {
        // CommandComplete with id 0 comes before Terminate.
        Variant id[] = {Variant(int32_t{0})};
        agent->Invoke("CommandComplete", InvokeKind::Method, id);
        agent->Call("Terminate");
    } catch (const std::exception&) {
        // The run has already failed; teardown goes on whatever the agent reports.
    }
}

} // namespace tolvane::sim
