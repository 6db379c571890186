#include <benchmark/benchmark.h>

#include "AgentTestHost.h"
#include "agent/AgentClasses.h"
#include "agent/RelationAgent.h"
#include "forms/headless/HeadlessWindowSystem.h"

using namespace tolvane;

namespace {

// One InternalSendCommand that the host completes at once from the message loop: post, pump,
// CommandComplete, return.
void Handshake(benchmark::State& state) {
    forms::headless::HeadlessWindowSystem windows;
    forms::WindowSystemScope scope(windows);
    Ref<test::AgentTestHost> host = MakeRef<test::AgentTestHost>();
    Ref<RelationAgent> agent = MakeRef<RelationAgent>(*FindAgentClass("Tolvane.TotalRunoutAgent"));
    host->agent = agent;
    Variant context(host), line("I4 CYL1,T.05"), omitted = Variant::Missing();
    // The dialog is not needed for the handshake: only the context is set, as Initialize's first step does.
    Variant args[] = {context, Variant("")};
    agent->Invoke("Initialize", InvokeKind::Method, args); // fails at the missing dialog, context stays
    for (auto _ : state) {
        benchmark::DoNotOptimize(agent->InternalSendCommand(line, omitted));
        host->posts.clear();
    }
    host->agent.Reset();
}
BENCHMARK(Handshake);

} // namespace
