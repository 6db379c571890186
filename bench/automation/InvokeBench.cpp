/*
 * Measures late-bound calls through NativeObject's Invoke against a table of sixteen members. One
 * benchmark reads a property named in a different case from its table entry, and the other calls a
 * method with a string and a bool argument. Fifteen entries share a handler that does nothing, and
 * the last counts its calls.
 */
#include <benchmark/benchmark.h>

#include "automation/Conversions.h"
#include "automation/Object.h"

using namespace tolvane;

namespace {

// A member table of the size of an agent's interface (16 members); the call goes to the last one.
class Sixteen : public NativeObject<Sixteen> {
public:
    // The entry LateBoundCall reaches is placed last among the sixteen.
    static std::span<const Member<Sixteen>> Members() {
        static const Member<Sixteen> members[] = {
            {"ShowSelf", InvokeKind::Method, 0, 0, &Nothing},
            {"InternalFormClose", InvokeKind::Method, 0, 0, &Nothing},
            {"Name", InvokeKind::PropertyGet, 0, 0, &Nothing},
            {"Context", InvokeKind::PropertyGet, 0, 0, &Nothing},
            {"Initialize", InvokeKind::Method, 2, 2, &Nothing},
            {"Terminate", InvokeKind::Method, 0, 0, &Nothing},
            {"CommandComplete", InvokeKind::Method, 1, 1, &Nothing},
            {"InternalSendCommand", InvokeKind::Method, 1, 2, &Nothing},
            {"InternalPostCommand", InvokeKind::Method, 2, 2, &Nothing},
            {"PostDisable", InvokeKind::Method, 0, 0, &Nothing},
            {"PostEnable", InvokeKind::Method, 0, 0, &Nothing},
            {"Touch", InvokeKind::PropertyGet, 0, 0, &Nothing},
            {"Large", InvokeKind::PropertyGet, 0, 0, &Nothing},
            {"TouchKeyboard", InvokeKind::Method, 2, 2, &Nothing},
            {"CommandsToCADPath", InvokeKind::Method, 1, 1, &Nothing},
            {"CADPathCommandFile", InvokeKind::PropertyGet, 0, 0,
             [](Sixteen& s, Args) { return Variant(s.mCount++); }},
        };
        return members;
    }

private:
    // Shared handler of the fifteen entries that do no work: it returns an empty Variant and
    // ignores its arguments.
    static Variant Nothing(Sixteen&, Args) { return Variant(); }
    // Incremented by each CADPathCommandFile get, which returns the value before the increment, so
    // every iteration's result differs.
    int32_t mCount = 0;
};

void LateBoundCall(benchmark::State& state) {
    Ref<Sixteen> object = MakeRef<Sixteen>();
    for (auto _ : state)
        benchmark::DoNotOptimize(object->Invoke("cadpathcommandfile", InvokeKind::PropertyGet, {}));
}
BENCHMARK(LateBoundCall);

void LateBoundCallWithArguments(benchmark::State& state) {
    Ref<Sixteen> object = MakeRef<Sixteen>();
    // Built once outside the loop, so each iteration measures the call alone and not the
    // construction of its arguments.
    Variant args[] = {Variant("DA PL1,PL2"), Variant(true)};
    for (auto _ : state)
        benchmark::DoNotOptimize(object->Invoke("InternalPostCommand", InvokeKind::Method, args));
}
BENCHMARK(LateBoundCallWithArguments);

} // namespace
