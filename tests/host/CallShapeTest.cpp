/*
 * These tests run each host wrapper (HostContext, CoreData, FeatureLibrary and ContextServer)
 * against a RecordingHost that accepts any member name and records every Invoke with its name,
 * invoke kind, argument types and values. Shapes() lists, for each wrapper call, the member, kind
 * and argument types it must produce; one test checks that each shape makes exactly one such call,
 * and another that a host Error reaches the caller with its number, source and description
 * unchanged. The remaining tests check the argument values, the by-reference doubles written back,
 * variants left as they were after a failed query, and the conversion of host answers, overflow
 * included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "automation/Conversions.h"
#include "automation/CreateObject.h"
#include "automation/SafeArray.h"
#include "host/ContextServer.h"
#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "host/HostContext.h"
#include "host/HostNames.h"

using namespace tolvane;

namespace {

// A host component that accepts any member, records how it was called and answers `answer`, or raises
// `failure` when one is set.
class RecordingHost : public Object {
public:
    // One recorded Invoke. The types are kept apart from the values, so a shape can be compared as
    // a plain list of VarType.
    struct Call {
        std::string name;
        InvokeKind kind;
        std::vector<VarType> types;
        std::vector<Variant> args;
    };
    std::vector<Call> calls;
    // Returned for any member other than GetContext; the conversion test replaces it with answers
    // of other types.
    Variant answer = Variant(int16_t{0});
    // When set, Invoke throws it after recording the call, so a failing call still counts in
    // `calls`.
    std::optional<Error> failure;
    // Names GetContext answers with an object.
    std::vector<std::string> contexts;

    // Each argument is copied before a Double is overwritten, so `args` holds the value the
    // wrapper passed in, and the wrapper sees 7.5 in every by-reference double slot.
    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override {
        Call call{std::string(name), kind, {}, {}};
        for (Variant& a : args) {
            call.types.push_back(a.Type());
            call.args.push_back(a);
            if (a.Type() == VarType::Double)
                a = Variant(7.5); // by-reference doubles come back filled
        }
        calls.push_back(std::move(call));
        if (failure)
            throw *failure;
        // GetContext answers the host itself when its first argument matches an entry of
        // `contexts`, else an empty ObjectRef. `contexts` starts empty, so in the shape tests it
        // answers empty. It reads args[0], so at least one argument must be passed.
        if (name == host::contextserver::GetContext) {
            for (const std::string& c : contexts)
                if (c == args[0].Str())
                    return Variant(ObjectRef(this));
            return Variant(ObjectRef());
        }
        return answer;
    }
};

// Short aliases keep each row of the table on one line.
constexpr auto Method = InvokeKind::Method;
constexpr auto Get = InvokeKind::PropertyGet;
constexpr auto Put = InvokeKind::PropertyPut;
constexpr auto I = VarType::Integer;
constexpr auto L = VarType::Long;
constexpr auto D = VarType::Double;
constexpr auto B = VarType::Boolean;
constexpr auto S = VarType::String;
// The Array flag combined with Integer: the type that the integer array `legal` carries when it is
// passed.
constexpr auto A =
    static_cast<VarType>(static_cast<uint16_t>(VarType::Array) | static_cast<uint16_t>(VarType::Integer));

// `what` labels failure messages, `call` runs one wrapper call on the given host object, and the
// last three fields are the call the fake must record. `types` is ordered as the arguments are.
struct Shape {
    const char* what;
    std::function<void(const ObjectRef&)> call;
    std::string_view member;
    InvokeKind kind;
    std::vector<VarType> types;
};

// Built anew for each test. `legal` is a zero-based integer array holding the single value 2, and
// the query rows capture it by value.
std::vector<Shape> Shapes() {
    using host::CoreData;
    using host::FeatureLibrary;
    using host::HostContext;
    const SafeArray legal = SafeArray::FromValues({Variant(int16_t{2})}, 0, VarType::Integer);
    return {
        {"Language", [](const ObjectRef& o) { HostContext(o).Language(); }, "Language", Get, {}},
        {"SessionProperty",
         [](const ObjectRef& o) { HostContext(o).SessionProperty("TOUCHSCREEN"); },
         "SessionProperty",
         Get,
         {S}},
        {"CommandPost",
         [](const ObjectRef& o) { HostContext(o).CommandPost(Variant("DA PL1,PL2"), true, false); },
         "CommandPost",
         Method,
         {S, B, B}},
        {"AgentComplete",
         [](const ObjectRef& o) { HostContext(o).AgentComplete(false); },
         "AgentComplete",
         Method,
         {B}},
        {"InstructionAccumulator",
         [](const ObjectRef& o) {
             HostContext(o).SetInstructionAccumulator(Variant(SafeArray::Vector(0, 1)));
         },
         "InstructionAccumulator",
         Put,
         {static_cast<VarType>(0x200C)}},
        {"CommonDataProcess",
         [](const ObjectRef& o) { HostContext(o).CommonDataProcess(); },
         "CommonDataProcess",
         Get,
         {}},
        {"CommonDataHandle",
         [](const ObjectRef& o) { HostContext(o).CommonDataHandle(); },
         "CommonDataHandle",
         Get,
         {}},
        {"FeatureQuery",
         [legal](const ObjectRef& o) {
             // `table` starts Empty, and the row expects Empty as the second type, so the out
             // argument reaches the host as the caller holds it.
             Variant table;
             HostContext(o).FeatureQuery(legal, table);
         },
         "FeatureQuery",
         Method,
         {A, VarType::Empty}},
        {"FeatureGetLast",
         [legal](const ObjectRef& o) {
             Variant feature;
             HostContext(o).FeatureGetLast(legal, feature);
         },
         "FeatureGetLast",
         Method,
         {A, VarType::Empty}},
        {"HostVokVersion",
         [](const ObjectRef& o) { HostContext(o).HostVokVersion(); },
         "HostVokVersion",
         Get,
         {}},
        {"ProgramInformationFile",
         [](const ObjectRef& o) { HostContext(o).ProgramInformationFile(); },
         "ProgramInformationFile",
         Get,
         {}},
        {"UserKey", [](const ObjectRef& o) { HostContext(o).UserKey(); }, "UserKey", Get, {}},
        {"CoreData.Initialize",
         [](const ObjectRef& o) { CoreData(o).Initialize(Variant(int32_t{4}), Variant(9.0)); },
         "Initialize",
         Method,
         {L, D}},
        {"S0", [](const ObjectRef& o) { CoreData(o).S0(); }, "S0", Get, {}},
        {"S1D", [](const ObjectRef& o) { CoreData(o).S1D(); }, "S1D", Get, {}},
        {"S4", [](const ObjectRef& o) { CoreData(o).S4(); }, "S4", Get, {}},
        {"S6A", [](const ObjectRef& o) { CoreData(o).S6A(2); }, "S6A", Get, {I}},
        {"s get", [](const ObjectRef& o) { CoreData(o).s(3, 4); }, "s", Get, {I, I}},
        {"s put", [](const ObjectRef& o) { CoreData(o).SetS(3, 1, 2.5); }, "s", Put, {I, I, D}},
        {"s1", [](const ObjectRef& o) { CoreData(o).s1(); }, "s1", Get, {}},
        {"LimitTolerancing",
         [](const ObjectRef& o) { CoreData(o).LimitTolerancing(); },
         "LimitTolerancing",
         Get,
         {}},
        {"MMCTolerancing",
         [](const ObjectRef& o) { CoreData(o).MMCTolerancing(); },
         "MMCTolerancing",
         Get,
         {}},
        {"FeatureLibrary.Initialize",
         [](const ObjectRef& o) { FeatureLibrary(o).Initialize(); },
         "Initialize",
         Method,
         {}},
        {"AutoMode", [](const ObjectRef& o) { FeatureLibrary(o).AutoMode(); }, "AutoMode", Get, {}},
        {"TeachMode", [](const ObjectRef& o) { FeatureLibrary(o).TeachMode(); }, "TeachMode", Get, {}},
        {"TypeIsStepCylinder",
         [](const ObjectRef& o) { FeatureLibrary(o).TypeIsStepCylinder(); },
         "TypeIsStepCylinder",
         Get,
         {}},
        {"GetFirstPosition",
         [](const ObjectRef& o) {
             double x = 0, y = 0, z = 0;
             FeatureLibrary(o).GetFirstPosition(x, y, z);
         },
         "GetFirstPosition",
         Method,
         {D, D, D}},
        {"GetThirdPosition",
         [](const ObjectRef& o) {
             double x = 0, y = 0, z = 0;
             FeatureLibrary(o).GetThirdPosition(x, y, z);
         },
         "GetThirdPosition",
         Method,
         {D, D, D}},
        {"GetDirectionVector",
         [](const ObjectRef& o) {
             double x = 0, y = 0, z = 0;
             FeatureLibrary(o).GetDirectionVector(x, y, z);
         },
         "GetDirectionVector",
         Method,
         {D, D, D}},
        {"Diameter", [](const ObjectRef& o) { FeatureLibrary(o).Diameter(); }, "Diameter", Get, {}},
        {"Diameter2", [](const ObjectRef& o) { FeatureLibrary(o).Diameter2(); }, "Diameter2", Get, {}},
        {"Offset", [](const ObjectRef& o) { FeatureLibrary(o).Offset(); }, "Offset", Get, {}},
        {"ActivePlane", [](const ObjectRef& o) { FeatureLibrary(o).ActivePlane(); }, "ActivePlane", Get, {}},
        {"GetContext",
         [](const ObjectRef& o) { host::ContextServer(o).GetContext("Brinlo\\Online"); },
         "GetContext",
         Method,
         {S}},
    };
}

} // namespace

// A fresh fake per shape, so `calls` holds only that shape's call. ASSERT returns from the whole
// test at the first shape that makes more or fewer than one call.
TEST(HostCallShape, EachWrapperCallsItsMemberWithAutomationTypes) {
    for (const Shape& shape : Shapes()) {
        Ref<RecordingHost> fake = MakeRef<RecordingHost>();
        shape.call(fake);
        ASSERT_EQ(fake->calls.size(), 1u) << shape.what;
        const RecordingHost::Call& call = fake->calls[0];
        EXPECT_EQ(call.name, shape.member) << shape.what;
        EXPECT_EQ(call.kind, shape.kind) << shape.what;
        EXPECT_EQ(call.types, shape.types) << shape.what;
    }
}

// ADD_FAILURE is reached only when the wrapper returns without throwing.
TEST(HostCallShape, HostErrorsPassThroughUnchanged) {
    for (const Shape& shape : Shapes()) {
        Ref<RecordingHost> fake = MakeRef<RecordingHost>();
        fake->failure = Error(-2147220991, "Host.Component", "The machine is not ready");
        try {
            shape.call(fake);
            ADD_FAILURE() << shape.what << " did not raise";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), -2147220991) << shape.what;
            EXPECT_EQ(e.Source(), "Host.Component") << shape.what;
            EXPECT_EQ(e.Description(), "The machine is not ready") << shape.what;
        }
    }
}

// One fake serves all three calls, so calls[0], [1] and [2] are CommandPost, AgentComplete and
// SetS in that order.
TEST(HostCallShape, ArgumentValuesReachTheHost) {
    Ref<RecordingHost> fake = MakeRef<RecordingHost>();
    host::HostContext(fake).CommandPost(Variant("RF CY1"), false, true);
    host::HostContext(fake).AgentComplete(false);
    host::CoreData(fake).SetS(17, 5, -0.25);
    const auto& c = fake->calls;
    EXPECT_EQ(c[0].args[0].Str(), "RF CY1");
    EXPECT_FALSE(CBool(c[0].args[1]));
    EXPECT_TRUE(CBool(c[0].args[2]));
    EXPECT_FALSE(CBool(c[1].args[0]));
    EXPECT_EQ(CInt(c[2].args[0]), 17);
    EXPECT_EQ(CInt(c[2].args[1]), 5);
    EXPECT_EQ(CDbl(c[2].args[2]), -0.25);
}

// The fake writes 7.5 into each Double slot, so x, y and z change from 1, 2 and 3 to 7.5 only if
// the wrapper copies the slots back.
TEST(HostCallShape, ByReferenceResultsComeBack) {
    Ref<RecordingHost> fake = MakeRef<RecordingHost>();
    double x = 1, y = 2, z = 3;
    host::FeatureLibrary(fake).GetDirectionVector(x, y, z);
    EXPECT_EQ((std::array<double, 3>{x, y, z}), (std::array<double, 3>{7.5, 7.5, 7.5}));
}

// The fake throws after recording. Neither variant holds a Double it would overwrite, so their
// first elements can stay "PL1" and "CY1" only if the wrappers write nothing back on failure.
TEST(HostCallShape, FailedFeatureQueryLeavesTheCallersTableAsItWas) {
    Ref<RecordingHost> fake = MakeRef<RecordingHost>();
    fake->failure = Error(5, "Host", "no features");
    const SafeArray legal = SafeArray::FromValues({Variant(int16_t{2})}, 0, VarType::Integer);
    Variant table(SafeArray::FromValues({Variant("PL1")}));
    Variant feature(SafeArray::FromValues({Variant("CY1"), Variant(int16_t{10})}));
    EXPECT_THROW(host::HostContext(fake).FeatureQuery(legal, table), Error);
    EXPECT_THROW(host::HostContext(fake).FeatureGetLast(legal, feature), Error);
    EXPECT_EQ(table.Array().Get(0).Str(), "PL1");
    EXPECT_EQ(feature.Array().Get(0).Str(), "CY1");
}

// Each answer has a type other than the wrapper's result, so the wrapper must convert it: the
// Double 1031.0 gives Language 1031, the Integer -1 gives LimitTolerancing true, and the Integer
// 12 gives Diameter 12.0. The Long 70000 lies beyond the Integer range (at most 32767), so S4 must
// raise err::Overflow.
TEST(HostCallShape, HostAnswersAreConverted) {
    const struct {
        Variant answer;
        std::function<void(const ObjectRef&)> check;
    } cases[] = {
        {Variant(1031.0), [](const ObjectRef& o) { EXPECT_EQ(host::HostContext(o).Language(), 1031); }},
        {Variant("2.5"), [](const ObjectRef& o) { EXPECT_EQ(host::HostContext(o).HostVokVersion(), "2.5"); }},
        {Variant(int16_t{-1}), [](const ObjectRef& o) { EXPECT_TRUE(host::CoreData(o).LimitTolerancing()); }},
        {Variant(int32_t{3}), [](const ObjectRef& o) { EXPECT_EQ(host::CoreData(o).S4(), 3); }},
        {Variant(int16_t{12}),
         [](const ObjectRef& o) { EXPECT_EQ(host::FeatureLibrary(o).Diameter(), 12.0); }},
        {Variant(int32_t{70000}),
         [](const ObjectRef& o) {
             // An exception of any type other than Error passes out of this check uncaught.
             try {
                 host::CoreData(o).S4();
                 ADD_FAILURE() << "a type code beyond 16 bits was taken";
             } catch (const Error& e) {
                 EXPECT_EQ(e.Number(), err::Overflow);
             }
         }},
    };
    // Each case gets a fresh fake carrying its own answer.
    for (const auto& c : cases) {
        Ref<RecordingHost> fake = MakeRef<RecordingHost>();
        fake->answer = c.answer;
        c.check(fake);
    }
}
