#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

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

// The CPU the agent uses while a command stays pending for two seconds: the host completes the line
// from another thread; the agent must sleep in its wait, not spin.
void PendingCommandCpu(benchmark::State& state) {
    forms::headless::HeadlessWindowSystem windows;
    forms::WindowSystemScope scope(windows);
    Ref<test::AgentTestHost> host = MakeRef<test::AgentTestHost>();
    host->completeLines = false;
    Ref<RelationAgent> agent = MakeRef<RelationAgent>(*FindAgentClass("Tolvane.TotalRunoutAgent"));
    host->agent = agent;
    Variant args[] = {Variant(host), Variant("")};
    agent->Invoke("Initialize", InvokeKind::Method, args);
    Variant line("I4 CYL1,T.05"), omitted = Variant::Missing();
    for (auto _ : state) {
        forms::headless::ExternalSource source(windows.Inbox());
        std::thread completer([&source, agent] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            source.Post([agent] {
                Variant id(int32_t{1});
                agent->CommandComplete(id);
            });
        });
        const std::clock_t cpuBefore = std::clock();
        const auto wallBefore = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(agent->InternalSendCommand(line, omitted));
        const double cpu = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        completer.join();
        state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
    }
    host->agent.Reset();
}
BENCHMARK(PendingCommandCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
