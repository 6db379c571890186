/*
 * Wraps the agent and the host components it reaches, so that one CaptureSession sees calls in
 * both directions. CapturingAgent::Invoke transcribes the host's calls and swaps the context
 * passed to Initialize for a CapturingComponent. It also installs a decorator that wraps
 * components of a known progid. CapturingComponent forwards each call and hands its answer to the
 * session's HostRecord. The agent's destructor releases the inner agent, ends the session in
 * CaptureHub and writes the capture.
 */
#include "capture/CapturingObjects.h"

#include <array>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/SafeArray.h"
#include "capture/CaptureHub.h"
#include "capture/CaptureSession.h"
#include "forms/InputObserver.h"
#include "host/ComponentHook.h"
#include "host/HostNames.h"
#include "platform/Text.h"

namespace tolvane::capture {

namespace {

std::string Flag(const Variant& value) {
    return CBool(value) ? "True" : "False";
}

// An array becomes its elements' texts joined by " | ", so {"a","b"} gives "a | b"; anything else
// becomes its plain text.
std::string Joined(const Variant& value) {
    if (!value.IsArray())
        return CStr(value);
    std::string text;
    const std::vector<Variant>& elements = value.Array().Data();
    for (size_t i = 0; i < elements.size(); ++i)
        text += (i ? " | " : "") + CStr(elements[i]);
    return text;
}

// What the simulated host writes to its transcript when the context is called this way.
void TranscribeContextCall(CaptureSession& session, std::string_view member, Args args) {
    namespace c = host::context;
    // Only the three-argument form is transcribed and posted, and the second argument becomes
    // Posting's acknowledge flag.
    if (EqualsIgnoringCase(member, c::CommandPost) && args.size() == 3) {
        session.Transcript("post " + CStr(args[0]) + "\t" + Flag(args[1]) + "\t" + Flag(args[2]));
        session.Host().Posting(CStr(args[0]), CBool(args[1]));
    } else if (EqualsIgnoringCase(member, c::AgentComplete))
        session.Transcript("complete");
    else if (EqualsIgnoringCase(member, c::InstructionAccumulator) && args.size() == 1)
        session.Transcript("record " + Joined(args[0]));
}

std::optional<Component> RoleOf(std::string_view progId) {
    if (EqualsIgnoringCase(progId, host::progid::CoreData))
        return Component::CoreData;
    if (EqualsIgnoringCase(progId, host::progid::FeatureLibrary))
        return Component::FeatureLibrary;
    if (EqualsIgnoringCase(progId, host::progid::ContextServer))
        return Component::ContextServer;
    return std::nullopt;
}

// The host's calls on the agent that stand in the transcript, as the simulated host names them.
constexpr std::array<std::string_view, 5> HostCalls = {"CommandComplete", "Terminate", "ShowSelf",
                                                       "PostDisable", "PostEnable"};

} // namespace

Variant CapturingComponent::Invoke(std::string_view name, InvokeKind kind, Args args) {
    if (mRole == Component::Context)
        TranscribeContextCall(*mSession, name, args);
    // The arguments are copied before the call because by-reference arguments may come back
    // changed; Answered receives both versions.
    const std::vector<Variant> in(args.begin(), args.end());
    Variant result;
    try {
        result = mComponent->Invoke(name, kind, args);
    } catch (const Error& e) {
        // Only a refused CommandPost is transcribed as "raise" and marks the last posted line; the
        // error is rethrown in every case.
        if (mRole == Component::Context && EqualsIgnoringCase(name, host::context::CommandPost) &&
            !in.empty()) {
            mSession->Transcript("raise " + std::to_string(e.Number()) + " " + e.Description());
            mSession->Host().Refused(e.Description());
        }
        throw;
    }
    // Only calls that return are recorded.
    mSession->Host().Answered(mRole, name, kind, in, std::vector<Variant>(args.begin(), args.end()), result);
    return result;
}

CapturingAgent::CapturingAgent(ObjectRef agent, std::shared_ptr<CaptureSession> session)
    : mAgent(std::move(agent)), mSession(std::move(session)) {
    CaptureHub::Instance().Started(mSession);
}

// The release lines are written first and the inner agent is dropped next; writing comes last, so
// lines added while the agent releases are included.
CapturingAgent::~CapturingAgent() {
    mSession->Transcript("release");
    mSession->Script().Add("host release");
    {
        const forms::ExternalCallScope external;
        mAgent.Reset();
    }
    CaptureHub::Instance().Ended(mSession);
    mSession->Write();
}

Variant CapturingAgent::Invoke(std::string_view name, InvokeKind kind, Args args) {
    const forms::ExternalCallScope external;
    // The decorator captures its own copy of the session pointer, so wrapped components keep the
    // session alive after this call.
    const std::shared_ptr<CaptureSession> session = mSession;
    const host::ComponentDecoratorScope components([session](std::string_view progId, ObjectRef component) {
        const std::optional<Component> role = RoleOf(progId);
        if (!role || !component)
            return component;
        return ObjectRef(MakeRef<CapturingComponent>(std::move(component), *role, session));
    });
    bool transcribed = false;
    // The second argument is the command line. The first, when it is an object, is the host's
    // context; it is wrapped before forwarding, so the agent only ever holds the capturing
    // version.
    if (EqualsIgnoringCase(name, "Initialize") && args.size() == 2) {
        const std::string commandLine = CStr(args[1]);
        session->Transcript(commandLine.empty() ? "call Initialize" : "call Initialize " + commandLine);
        session->Script().Add("start " + session->ProgId() + (commandLine.empty() ? "" : " " + commandLine));
        if (args[0].IsObject())
            args[0] =
                Variant(ObjectRef(MakeRef<CapturingComponent>(args[0].Obj(), Component::Context, session)));
        transcribed = true;
    }
    for (std::string_view call : HostCalls) {
        if (!EqualsIgnoringCase(name, call))
            continue;
        // Only CommandComplete carries its first argument, e.g. "call CommandComplete 7".
        const std::string id = call == "CommandComplete" && !args.empty() ? " " + CStr(args[0]) : "";
        session->Transcript("call " + std::string(call) + id);
        // HostCalled returns false when no acknowledged line is pending. Such a call is the host's
        // own, and it goes to the script lowercased, e.g. "host showself"; CommandComplete never
        // does.
        if (!session->Host().HostCalled(call) && call != "CommandComplete") {
            std::string word(call);
            for (char& c : word)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            session->Script().Add("host " + word);
        }
        transcribed = true;
    }
    try {
        return mAgent->Invoke(name, kind, args);
    } catch (const Error& e) {
        // Errors are transcribed only for the calls written above.
        if (transcribed)
            session->Transcript("error " + std::string(name) + " " + std::to_string(e.Number()) + " " +
                                e.Description());
        throw;
    }
}

} // namespace tolvane::capture
