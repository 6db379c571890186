#include "sim/LineExecution.h"

#include <optional>

#include "automation/Conversions.h"
#include "sim/HostFaults.h"
#include "sim/LineEffects.h"
#include "sim/SimErrors.h"

namespace tolvane::sim {

namespace {

// Members of the agent that the host calls.
constexpr std::string_view CommandComplete = "CommandComplete";
constexpr std::string_view Terminate = "Terminate";

std::string_view CallName(HostCall call) {
    switch (call) {
    case HostCall::PostDisable:
        return "PostDisable";
    case HostCall::PostEnable:
        return "PostEnable";
    case HostCall::ShowSelf:
        return "ShowSelf";
    }
    return {};
}

// Calls the agent as a host does: an error the agent raises is the host's to log, so it goes to the
// transcript and the execution goes on.
void CallAgent(HostState& host, std::string_view member, std::optional<int32_t> id = std::nullopt) {
    const ObjectRef agent = host.agent; // held across the call: the agent may be replaced meanwhile
    if (!agent)
        return;
    std::string entry = "call ";
    entry.append(member);
    if (id)
        entry.append(" ").append(std::to_string(*id));
    host.transcript.Add(std::move(entry));
    try {
        if (id) {
            Variant args[] = {Variant(*id)};
            agent->Invoke(member, InvokeKind::Method, args);
        } else {
            agent->Call(member);
        }
    } catch (const Error& e) {
        host.transcript.Add("error " + std::string(member) + " " + std::to_string(e.Number()) + " " +
                            e.Description());
    }
}

// The line's ending: the rule's outcome, unless the world's faults end the agent's wait `wait` (from 1;
// 0 when the agent does not wait) another way.
LineOutcome Outcome(const HostState& host, const std::optional<LineRule>& rule, int32_t wait) {
    if (wait != 0 && wait == host.world.faults.terminateAtWait)
        return LineOutcome::Terminate;
    return rule ? rule->outcome : LineOutcome::Complete;
}

void RunLine(const std::shared_ptr<HostState>& host, const std::string& line, bool acknowledge, int32_t id,
             int32_t wait, const std::optional<LineRule>& rule) {
    const std::vector<HostCall> noCalls;
    const std::vector<HostCall>& calls = rule ? rule->calls : noCalls;
    for (HostCall call : calls)
        if (call == HostCall::PostDisable)
            CallAgent(*host, CallName(call));
    host->status = ApplyLine(host->world, line, rule ? &*rule : nullptr);
    for (HostCall call : calls)
        if (call != HostCall::PostDisable)
            CallAgent(*host, CallName(call));
    if (wait != 0 && wait == host->world.faults.releaseAtWait)
        return ReleaseAgent(*host);
    switch (Outcome(*host, rule, wait)) {
    case LineOutcome::Complete:
        if (acknowledge)
            CallAgent(*host, CommandComplete, id);
        break;
    case LineOutcome::Terminate:
        CallAgent(*host, Terminate);
        break;
    case LineOutcome::Never:
        break;
    }
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

} // namespace

int32_t PostLine(const std::shared_ptr<HostState>& host, const Variant& line, const Variant& acknowledge,
                 const Variant& errorCheck) {
    const std::string text = CStr(line);
    const bool ack = CBool(acknowledge);
    host->transcript.Add("post " + text + "\t" + Flag(ack) + "\t" + Flag(CBool(errorCheck)));
    std::optional<LineRule> rule;
    if (const LineRule* found = TakeRule(host->world, text))
        rule = *found;
    if (rule && rule->raise) {
        host->transcript.Add("raise " + std::to_string(simerr::CommandRefused) + " " + *rule->raise);
        Raise(simerr::CommandRefused, "SimHost.CommandPost", *rule->raise);
    }
    const int32_t id = ++host->lastCommandId;
    const int32_t wait = ack ? CountWait(*host) : 0;
    const std::weak_ptr<HostState> weak = host;
    host->post([weak, text, ack, id, wait, rule = std::move(rule)] {
        if (const std::shared_ptr<HostState> alive = weak.lock())
            RunLine(alive, text, ack, id, wait, rule);
    });
    return id;
}

} // namespace tolvane::sim
