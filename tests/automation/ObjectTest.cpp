/*
 * Tests late-bound calls on native objects. Counter derives from NativeObject and publishes a
 * static table of Member entries. Get, Put, Call and Invoke look a name up in that table without
 * regard to case, check the argument count against the entry's bounds and run its handler. Ref
 * counts references and frees the object when the last one goes, and CreateObject builds objects
 * through factories registered under a ProgId. The error-text lookup is set for the whole process,
 * so its test resets it afterwards.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/CreateObject.h"
#include "automation/SafeArray.h"
#include "common/ErrorOf.h"

using namespace tolvane;

namespace {

using test::ErrorOf;

// A small native class: a counter with a property, a method with an optional argument and a method
// that fills a by-reference array.
class Counter : public NativeObject<Counter> {
public:
    // The optional counter lets a test see the destruction without keeping a reference to the
    // object.
    explicit Counter(int* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~Counter() override {
        if (mDestroyed)
            ++*mDestroyed;
    }

    // Each entry holds a name, an invoke kind, the minimum and maximum argument counts and a
    // handler. The array is static, so the returned span stays valid. Value appears twice, once
    // per kind, so a lookup must match the kind as well as the name.
    static std::span<const Member<Counter>> Members() {
        static const Member<Counter> members[] = {
            {"Value", InvokeKind::PropertyGet, 0, 0, [](Counter& c, Args) { return Variant(c.mValue); }},
            {"Value", InvokeKind::PropertyPut, 1, 1,
             [](Counter& c, Args a) {
                 c.mValue = CLng(a[0]);
                 return Variant();
             }},
            {"Add", InvokeKind::Method, 1, 2,
             [](Counter& c, Args a) {
                 // The runtime fills omitted optional arguments with Missing up to the maximum, so
                 // a[1] exists even when the caller passes one argument.
                 const int32_t times = a[1].IsMissing() ? 1 : CLng(a[1]);
                 c.mValue += CLng(a[0]) * times;
                 return Variant(c.mValue);
             }},
            {"Fill", InvokeKind::Method, 1, 1,
             [](Counter& c, Args a) {
                 // Assigning to a[0] replaces the caller's variant, and that is how the array
                 // reaches the caller.
                 a[0] = SafeArray::FromValues({Variant("PL1"), Variant(c.mValue)});
                 return Variant(true);
             }},
        };
        return members;
    }

private:
    int32_t mValue = 0;
    // Not owned, and may be null.
    int* mDestroyed;
};

} // namespace

TEST(Object, MembersAreFoundByNameWithoutRegardToCase) {
    Ref<Counter> counter = MakeRef<Counter>();
    counter->Put("VALUE", Variant(int32_t{5}));
    EXPECT_EQ(CLng(counter->Get("value")), 5);
    // 5 + 2 * 3 = 11, and then 11 + 1 = 12 with the default of one time.
    EXPECT_EQ(CLng(counter->Call("aDD", int32_t{2}, int32_t{3})), 11);
    EXPECT_EQ(CLng(counter->Call("Add", int32_t{1})), 12); // optional argument left out
}

TEST(Object, ByReferenceArgumentsAreWrittenBack) {
    Ref<Counter> counter = MakeRef<Counter>();
    counter->Put("Value", Variant(int32_t{7}));
    // Invoke takes a caller-owned array, so the handler's writes land in it.
    Variant args[] = {Variant()};
    EXPECT_TRUE(CBool(counter->Invoke("Fill", InvokeKind::Method, args)));
    ASSERT_TRUE(args[0].IsArray());
    EXPECT_EQ(args[0].Array().Get(0).Str(), "PL1");
    EXPECT_EQ(CLng(args[0].Array().Get(1)), 7);
    // Write-back also works when optional arguments had to be supplied by the runtime.
    Variant partial[] = {Variant(int32_t{1})};
    // The runtime adds a Missing second argument here, and the caller's element must still hold
    // the 1 it passed.
    counter->Invoke("Add", InvokeKind::Method, partial);
    EXPECT_EQ(CLng(partial[0]), 1);
}

TEST(Object, LateBindingErrors) {
    Ref<Counter> counter = MakeRef<Counter>();
    // An unknown name and a Put on a method both count as unsupported members.
    EXPECT_EQ(ErrorOf([&] { counter->Call("Missing"); }), err::MemberNotSupported);
    EXPECT_EQ(ErrorOf([&] { counter->Put("Add", Variant(int32_t{1})); }), err::MemberNotSupported);
    // Add allows at most two arguments. An explicit Missing in a required position counts as not
    // given.
    EXPECT_EQ(ErrorOf([&] { counter->Call("Add", 1, 2, 3); }), err::WrongArgumentCount);
    EXPECT_EQ(ErrorOf([&] { counter->Call("Add"); }), err::ArgumentNotOptional);
    EXPECT_EQ(ErrorOf([&] { counter->Call("Add", Variant::Missing()); }), err::ArgumentNotOptional);
    ObjectRef nothing;
    // Calling through an empty ObjectRef raises ObjectNotSet.
    EXPECT_EQ(ErrorOf([&] { nothing->Call("Add", 1); }), err::ObjectNotSet);
    // Catches the thrown Error so that its description text can be checked.
    const Error e = [] {
        try {
            ObjectRef none;
            none->Call("x");
        } catch (const Error& error) {
            return error;
        }
        return Error(0, "", "");
    }();
    EXPECT_EQ(e.Description(), "Object variable or With block variable not set");
}

// The Ref and each Variant holding it count one reference each, and clearing a Variant gives its
// reference back. The destructor runs only when the last Ref goes out of scope.
TEST(Object, ReferenceCountingReleasesTheObject) {
    int destroyed = 0;
    {
        Ref<Counter> a = MakeRef<Counter>(&destroyed);
        Variant held(a);
        EXPECT_EQ(a->RefCount(), 2u);
        Variant copy = held;
        EXPECT_EQ(a->RefCount(), 3u);
        held = Variant();
        EXPECT_EQ(a->RefCount(), 2u);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

// ProgIds match without regard to case. After unregistering, the same name fails like an unknown
// one.
TEST(CreateObject, RegisteredProgIdsAreCreatedAndUnknownOnesRaise429) {
    RegisterClassFactory("Test.Counter", [] { return ObjectRef(MakeRef<Counter>()); });
    ObjectRef created = CreateObject("test.COUNTER");
    EXPECT_EQ(CLng(created->Call("Add", 4)), 4);
    EXPECT_EQ(ErrorOf([] { CreateObject("No.Such.Class"); }), err::CannotCreateObject);
    UnregisterClassFactory("Test.Counter");
    EXPECT_EQ(ErrorOf([] { CreateObject("Test.Counter"); }), err::CannotCreateObject);
}

// A numbered raise takes its description from the installed lookup, keyed by the message number,
// while Number and Source are kept as passed. The lookup is reset to nullptr so other tests are
// not affected.
TEST(Errors, NumberedTextsComeFromTheInstalledLookup) {
    SetErrorTextLookup([](int32_t n) { return "text " + std::to_string(n); });
    try {
        RaiseNumbered(5000, "RegEntry.CreateInternal", 110001);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 5000);
        EXPECT_EQ(e.Source(), "RegEntry.CreateInternal");
        EXPECT_EQ(e.Description(), "text 110001");
    }
    SetErrorTextLookup(nullptr);
}
