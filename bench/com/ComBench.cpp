// tolvane-com-bench: the time to start the server, from creating an agent to its dialog visible with the
// phases of the server's start-up trace, against a bare program's window; an agent of a lingering server;
// the server's memory and window-system objects over agents in sequence, the cost of the agent's
// handshake with its host through COM, the host's view of a command that stays pending, and what a
// lingering server holds. Run by scripts/bench-com.sh, which also measures the CPU of the server and
// wineserver processes while the command is pending and while the server lingers.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "bench/com/AgentSession.h"
#include "bench/com/AgentStarts.h"
#include "com/Apartment.h"
#include "com/ComActivation.h"
#include "com/DispatchObject.h"
#include "com/OtherApartmentCall.h"
#include "forms/WindowSystem.h"
#include "sim/com/MessageLoopWindowSystem.h"

namespace {

using namespace tolvane;

// The host: answers the agent's questions and completes each posted line from its message loop, at
// once or after `delayMs`.
class BenchHost : public NativeObject<BenchHost> {
public:
    static std::span<const Member<BenchHost>> Members() {
        using H = BenchHost;
        static const Member<H> members[] = {
            {"Language", InvokeKind::PropertyGet, 0, 0, [](H&, Args) { return Variant(int32_t{1033}); }},
            {"SessionProperty", InvokeKind::PropertyGet, 1, 1, [](H&, Args) { return Variant(false); }},
            {"CommandPost", InvokeKind::Method, 3, 3,
             [](H& h, Args) {
                 h.Schedule();
                 return Variant(int32_t{1});
             }},
            {"AgentComplete", InvokeKind::Method, 1, 1, [](H&, Args) { return Variant(); }},
        };
        return members;
    }

    void Schedule() {
        const Ref<BenchHost> self(this);
        auto& windows = forms::CurrentWindowSystem();
        if (delayMs == 0) {
            windows.Post([self] { self->agent->Call("CommandComplete", int32_t{1}); });
            return;
        }
        auto timer = std::make_shared<uint32_t>(0);
        *timer = windows.StartTimer(delayMs, [self, timer] {
            forms::CurrentWindowSystem().StopTimer(*timer);
            self->agent->Call("CommandComplete", int32_t{1});
        });
    }

    ObjectRef agent;
    int32_t delayMs = 0;
};

double Seconds() {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The time to the first agent, which starts the server, beside the time to an agent created within the
// linger after the first one was released, which the running server serves.
void MeasureStarts() {
    double start = Seconds();
    ObjectRef agent = com::CreateComObject("Tolvane.AngleAgent");
    const double first = Seconds() - start;
    agent.Reset();
    start = Seconds();
    agent = com::CreateComObject("Tolvane.AngleAgent");
    const double again = Seconds() - start;
    std::printf("start_ms first %.1f within_linger %.1f\n", first * 1e3, again * 1e3);
    std::fflush(stdout);
}

// The benchmark's own linger: long enough for an agent to find the server of the one before, short
// enough that each cold start round soon finds none.
constexpr uint32_t kBenchLingerMs = 2'000;
// What stays of the linger after the window in which its cost is measured, so that the server ends soon.
constexpr uint32_t kLingerAfterWindowMs = 5'000;

int Run(int iterations, int pendingSeconds, int startRounds, int agents, int lingerSeconds) {
    com::MessageLoopWindowSystem windows;
    const forms::WindowSystemScope scope(windows);
    bench::LingerForRun linger(kBenchLingerMs);
    MeasureStarts();
    if (startRounds > 0)
        bench::MeasureStartToWindow(startRounds);
    if (agents > 0)
        bench::MeasureAgentsInSequence(agents);
    const Ref<BenchHost> host = MakeRef<BenchHost>();
    ObjectRef agent = com::CreateComObject("Tolvane.DistanceAgent");
    host->agent = agent;
    Variant args[] = {Variant(ObjectRef(host)), Variant("")};
    agent->Invoke("Initialize", InvokeKind::Method, args);
    IDispatch* dispatch = static_cast<com::DispatchObject*>(agent.Get())->Dispatch();

    // Blocks alternate so that a slow phase of the machine weighs on both measurements alike.
    constexpr int kRounds = 5;
    double handshake = 0;
    double barePair = 0;
    double bareThree = 0;
    com::CallFromOtherApartment(dispatch, [&](ObjectRef dialogSide) {
        for (int i = 0; i < 10; ++i) { // warm-up: DISPIDs cached, proxies set up
            dialogSide->Call("InternalSendCommand", "X");
            dialogSide->Get("Name");
        }
        for (int round = 0; round < kRounds; ++round) {
            double start = Seconds();
            for (int i = 0; i < iterations / kRounds; ++i)
                if (!CBool(dialogSide->Call("InternalSendCommand", "X")))
                    throw std::runtime_error("the handshake did not complete");
            handshake += Seconds() - start;
            start = Seconds();
            for (int i = 0; i < iterations / kRounds; ++i) {
                dialogSide->Get("Name");
                dialogSide->Get("Name");
            }
            barePair += Seconds() - start;
            // The protocol's floor: the caller's InternalSendCommand, the server's CommandPost back and
            // the host's CommandComplete are three cross-process calls.
            start = Seconds();
            for (int i = 0; i < iterations / kRounds; ++i) {
                dialogSide->Get("Name");
                dialogSide->Get("Name");
                dialogSide->Get("Name");
            }
            bareThree += Seconds() - start;
        }
    });
    const double count = (iterations / kRounds) * kRounds;
    std::printf("handshake_us %.1f\nbare_pair_us %.1f\nratio %.3f\nbare_three_us %.1f\nratio_to_three %.3f\n",
                handshake / count * 1e6, barePair / count * 1e6, handshake / barePair,
                bareThree / count * 1e6, handshake / bareThree);
    std::fflush(stdout);

    if (pendingSeconds > 0) {
        host->delayMs = pendingSeconds * 1000;
        std::printf("pending_start\n");
        std::fflush(stdout);
        bool completed = false;
        com::CallFromOtherApartment(dispatch, [&](ObjectRef dialogSide) {
            completed = CBool(dialogSide->Call("InternalSendCommand", "X"));
        });
        std::printf("pending_end %s\n", completed ? "completed" : "failed");
        std::fflush(stdout);
    }
    agent->Call("Terminate");
    host->agent.Reset();
    agent.Reset();
    if (lingerSeconds > 0) {
        bench::WaitFor([] { return bench::ServerProcesses().empty(); }, "the previous server to end");
        linger.Set(static_cast<uint32_t>(lingerSeconds) * 1000 + kLingerAfterWindowMs);
        bench::MeasureLinger(lingerSeconds);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 500;
    const int pendingSeconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int startRounds = argc > 3 ? std::atoi(argv[3]) : 7;
    const int agents = argc > 4 ? std::atoi(argv[4]) : 100;
    const int lingerSeconds = argc > 5 ? std::atoi(argv[5]) : 0;
    int status = 0;
    try {
        const com::Apartment apartment;
        status = Run(iterations, pendingSeconds, startRounds, agents, lingerSeconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane-com-bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
