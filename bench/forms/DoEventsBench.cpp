#include <benchmark/benchmark.h>

#include "forms/headless/HeadlessWindowSystem.h"

// The cost of one DoEvents with nothing pending: what a loop that keeps messages flowing pays per turn.
static void BM_HeadlessDoEventsEmpty(benchmark::State& state) {
    tolvane::forms::headless::HeadlessWindowSystem ws;
    for (auto _ : state)
        ws.DoEvents();
}
BENCHMARK(BM_HeadlessDoEventsEmpty);

// The same with one repeating timer that is not yet due, as under an open message box.
static void BM_HeadlessDoEventsTimerNotDue(benchmark::State& state) {
    tolvane::forms::headless::HeadlessWindowSystem ws;
    int ticks = 0;
    ws.StartTimer(250, [&] { ++ticks; });
    for (auto _ : state)
        ws.DoEvents();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_HeadlessDoEventsTimerNotDue);
