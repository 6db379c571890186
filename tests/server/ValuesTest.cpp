// VARIANT, SAFEARRAY, BSTR and error conversions of the COM bridge, in one process.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <objbase.h>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "com/Apartment.h"
#include "com/Bstr.h"
#include "com/ClassFactory.h"
#include "com/ComActivation.h"
#include "com/ComErrors.h"
#include "com/DispatchObject.h"
#include "com/ObjectDispatch.h"
#include "com/OtherApartmentCall.h"
#include "com/VariantConversion.h"
#include "forms/WindowSystem.h"
#include "platform/win32/Owned.h"
#include "platform/win32/SystemErrorText.h"
#include "sim/com/MessageLoopWindowSystem.h"

namespace tolvane::com {
namespace {

// A portable object that records its calls and doubles a by-reference argument.
class Recorder : public NativeObject<Recorder> {
public:
    static std::span<const Member<Recorder>> Members() {
        using R = Recorder;
        static const Member<R> members[] = {
            {"Double", InvokeKind::Method, 1, 2,
             [](R& r, Args a) {
                 r.lastSecond = a[1];
                 a[0] = Variant(CLng(a[0]) * 2);
                 return Variant("done");
             }},
            {"Fail", InvokeKind::Method, 0, 0,
             [](R&, Args) -> Variant { Raise(5000, "Recorder.Fail", "It went wrong"); }},
            {"Crash", InvokeKind::Method, 0, 0,
             [](R&, Args) -> Variant { throw std::runtime_error("the disk is full"); }},
            {"Hook", InvokeKind::Method, 0, 0,
             [](R& r, Args) {
                 r.hook();
                 return Variant();
             }},
            {"Value", InvokeKind::PropertyGet, 0, 0, [](R& r, Args) { return r.value; }},
            {"Value", InvokeKind::PropertyPut, 1, 1,
             [](R& r, Args a) {
                 r.value = a[0];
                 return Variant();
             }},
        };
        return members;
    }
    Variant value;
    Variant lastSecond;
    std::function<void()> hook;
};

class ComValuesTest : public ::testing::Test {
protected:
    void SetUp() override { mApartment = std::make_unique<Apartment>(); }
    void TearDown() override { mApartment.reset(); }
    std::unique_ptr<Apartment> mApartment;
};

Variant RoundTrip(const Variant& value) {
    OwnedVariant vOwner;
    VARIANT* const v = vOwner.receive();
    ToVariant(value, *v);
    return FromVariant(*v);
}

// The cases pin the edge values of each integer type (the lowest Integer, the highest Long), an
// empty string and non-ASCII UTF-8 text, and expect both the VARTYPE on the way out and the
// Variant type on the way back.
TEST_F(ComValuesTest, ScalarsKeepTheirTypeAndValueBothWays) {
    struct Case {
        Variant value;
        VARTYPE vt;
    };
    const Case cases[] = {
        {Variant(), VT_EMPTY},
        {Variant::Null(), VT_NULL},
        {Variant(true), VT_BOOL},
        {Variant(false), VT_BOOL},
        {Variant(int16_t{-32768}), VT_I2},
        {Variant(int32_t{2147483647}), VT_I4},
        {Variant(-0.125), VT_R8},
        {Variant(""), VT_BSTR},
        {Variant("Maß ü \xE6\x97\xA5\xE6\x9C\xAC"), VT_BSTR},
    };
    for (const Case& c : cases) {
        OwnedVariant vOwner;
        VARIANT* const v = vOwner.receive();
        ToVariant(c.value, *v);
        EXPECT_EQ(V_VT(v), c.vt) << c.value.Describe();
        const Variant back = FromVariant(*v);
        EXPECT_EQ(back.Type(), c.value.Type()) << c.value.Describe();
        // Equal alone is not relied on for Empty and Null, so those two pass when both sides are
        // of that kind.
        EXPECT_TRUE(Equal(back, c.value) || (back.IsEmpty() && c.value.IsEmpty()) ||
                    (back.IsNull() && c.value.IsNull()))
            << c.value.Describe();
    }
    // Automation's true is VARIANT_TRUE (all bits set), not 1, so a host comparing against
    // VARIANT_TRUE sees the converted true as true.
    OwnedVariant truthOwner;
    VARIANT* const truth = truthOwner.receive();
    ToVariant(Variant(true), *truth);
    EXPECT_EQ(V_BOOL(truth), VARIANT_TRUE);
}

// An omitted argument travels as VT_ERROR carrying DISP_E_PARAMNOTFOUND, the automation
// convention, and reads back as Missing rather than as an error value.
TEST_F(ComValuesTest, MissingArgumentIsParamNotFound) {
    OwnedVariant vOwner;
    VARIANT* const v = vOwner.receive();
    ToVariant(Variant::Missing(), *v);
    EXPECT_EQ(V_VT(v), VT_ERROR);
    EXPECT_EQ(V_ERROR(v), DISP_E_PARAMNOTFOUND);
    EXPECT_TRUE(FromVariant(*v).IsMissing());
}

// Types with no Variant type of their own widen to the nearest one: a Byte of 200 becomes an
// Integer, a UI4 of 70000 needs a Long, and Single and Currency become Double.
TEST_F(ComValuesTest, OtherAutomationTypesConvertToTheNearestVariantType) {
    struct Case {
        VARTYPE vt;
        double number;
        VarType expected;
    };
    const Case cases[] = {{VT_UI1, 200, VarType::Integer},
                          {VT_R4, 1.5, VarType::Double},
                          {VT_UI4, 70000, VarType::Long},
                          {VT_CY, 2.25, VarType::Double}};
    for (const Case& c : cases) {
        OwnedVariant sourceOwner;
        VARIANT* const source = sourceOwner.receive();
        // Each source starts as an R8 and VariantChangeType converts it in place, so the test
        // needn't build each type's layout by hand.
        V_VT(source) = VT_R8;
        V_R8(source) = c.number;
        ASSERT_TRUE(SUCCEEDED(VariantChangeType(source, source, 0, c.vt)));
        const Variant value = FromVariant(*source);
        EXPECT_EQ(value.Type(), c.expected) << c.vt;
        // Each number is exact in its source type (1.5 as a Single, 2.25 as Currency), so an exact
        // double comparison holds.
        EXPECT_DOUBLE_EQ(CDbl(value), c.number) << c.vt;
    }
}

// StoreByRef converts to the type the reference points at: the string "12" lands in a LONG as 12,
// and the Long 5 lands in a BSTR as "5".
TEST_F(ComValuesTest, ByReferenceArgumentsReceiveValuesOfTheirOwnType) {
    LONG number = 0;
    OwnedVariant intoLongOwner;
    VARIANT* const intoLong = intoLongOwner.receive();
    V_VT(intoLong) = VT_BYREF | VT_I4;
    V_I4REF(intoLong) = &number;
    StoreByRef(Variant("12"), *intoLong);
    EXPECT_EQ(number, 12);

    Bstr text("old");
    VARIANT intoText;
    V_VT(&intoText) = VT_BYREF | VT_BSTR;
    V_BSTRREF(&intoText) = text.receive();
    *V_BSTRREF(&intoText) = AllocBstr("old");
    StoreByRef(Variant(int32_t{5}), intoText);
    EXPECT_EQ(text.Utf8(), "5");

    OwnedVariant innerOwner;
    VARIANT* const inner = innerOwner.receive();
    VARIANT intoVariant;
    V_VT(&intoVariant) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&intoVariant) = inner;
    // The array's lower bound is 1 here, as Get(1) returning "a" shows, and a VT_VARIANT reference
    // receives the whole array unconverted.
    StoreByRef(Variant(SafeArray::FromValues({Variant("a"), Variant(int32_t{1})}, 1)), intoVariant);
    EXPECT_EQ(V_VT(inner), VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(CStr(FromVariant(*inner).Array().Get(1)), "a");

    // A SHORT holds at most 32767, so storing 40000 must raise Overflow instead of truncating.
    SHORT small = 0;
    VARIANT intoShort;
    V_VT(&intoShort) = VT_BYREF | VT_I2;
    V_I2REF(&intoShort) = &small;
    try {
        StoreByRef(Variant(int32_t{40000}), intoShort);
        ADD_FAILURE() << "an Integer cannot hold 40000";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::Overflow);
    }
    // A target without VT_BYREF is not a reference, so StoreByRef leaves its value of 3 in place.
    OwnedVariant byValueOwner;
    VARIANT* const byValue = byValueOwner.receive();
    V_VT(byValue) = VT_I4;
    V_I4(byValue) = 3;
    StoreByRef(Variant(int32_t{9}), *byValue);
    EXPECT_EQ(V_I4(byValue), 3);
}

TEST_F(ComValuesTest, ArraysKeepDimensionsLowerBoundsAndElementTypes) {
    struct Case {
        VarType type;
        Variant first;
        Variant second;
    };
    // One case per element type, including Variant elements that mix a string with a Long.
    const Case cases[] = {
        {VarType::Integer, Variant(int16_t{3}), Variant(int16_t{-4})},
        {VarType::Long, Variant(int32_t{100000}), Variant(int32_t{-1})},
        {VarType::Double, Variant(2.5), Variant(-0.05)},
        {VarType::String, Variant("PL1"), Variant("Maß")},
        {VarType::Boolean, Variant(true), Variant(false)},
        {VarType::Variant, Variant("JX PL1,PL2"), Variant(int32_t{3})},
    };
    for (const Case& c : cases) {
        // A bound is {lower, count}, as the checks below compare: {-2, 2} gives indexes -2 and -1.
        SafeArray vector(c.type, {ArrayBound{-2, 2}});
        vector.Set(-2, c.first);
        vector.Set(-1, c.second);
        // Rows 1 to 2 and columns 0 to 2; the two filled cells sit at opposite corners so a
        // swapped index order would misplace them.
        SafeArray matrix(c.type, {ArrayBound{1, 2}, ArrayBound{0, 3}});
        matrix.Set(2, 0, c.first);
        matrix.Set(1, 2, c.second);
        for (const SafeArray* array : {&vector, &matrix}) {
            OwnedVariant vOwner;
            VARIANT* const v = vOwner.receive();
            ToVariant(Variant(*array), *v);
            // The VARTYPE is VT_ARRAY ORed with the element type, so this cast relies on VarType
            // values being the VARTYPE codes.
            EXPECT_EQ(V_VT(v), VT_ARRAY | static_cast<VARTYPE>(c.type));
            EXPECT_EQ(SafeArrayGetDim(V_ARRAY(v)), static_cast<UINT>(array->Dims()));
            const SafeArray back = FromVariant(*v).Array();
            EXPECT_EQ(back.ElementType(), c.type);
            ASSERT_EQ(back.Bounds().size(), array->Bounds().size());
            for (size_t d = 0; d < back.Bounds().size(); ++d) {
                EXPECT_EQ(back.Bounds()[d].lower, array->Bounds()[d].lower);
                EXPECT_EQ(back.Bounds()[d].count, array->Bounds()[d].count);
            }
            // Data is compared flat, element by element, which also checks that unset cells stayed
            // equal.
            for (size_t k = 0; k < back.Data().size(); ++k)
                EXPECT_TRUE(Equal(back.Data()[k], array->Data()[k])) << static_cast<int>(c.type) << " " << k;
        }
        // Reading cell (2, 0) through the native SAFEARRAY call checks that its index order agrees
        // with the order SafeArray::Set takes.
        LONG index[2] = {2, 0};
        OwnedVariant mOwner;
        VARIANT* const m = mOwner.receive();
        ToVariant(Variant(matrix), *m);
        OwnedVariant elementOwner;
        VARIANT* const element = elementOwner.receive();
        if (c.type == VarType::Variant) {
            ASSERT_TRUE(SUCCEEDED(SafeArrayGetElement(V_ARRAY(m), index, element)));
        } else {
            // Non-Variant elements are copied raw into the start of the VARIANT's data union
            // (where V_I4 lies for every member) and the type is stamped afterwards, so the
            // element owner then holds and frees the copy.
            ASSERT_TRUE(SUCCEEDED(SafeArrayGetElement(V_ARRAY(m), index, &V_I4(element))));
            V_VT(element) = static_cast<VARTYPE>(c.type);
        }
        EXPECT_TRUE(Equal(FromVariant(*element), c.first)) << "element (2, 0) of type " << int(c.type);
    }
}

// An undimensioned array keeps its element type in the VARTYPE but has a null SAFEARRAY pointer,
// and comes back as an unallocated array.
TEST_F(ComValuesTest, UndimensionedArrayIsANullSafeArray) {
    OwnedVariant vOwner;
    VARIANT* const v = vOwner.receive();
    ToVariant(Variant(SafeArray(VarType::String)), *v);
    EXPECT_EQ(V_VT(v), VT_ARRAY | VT_BSTR);
    EXPECT_EQ(V_ARRAY(v), nullptr);
    const Variant back = FromVariant(*v);
    ASSERT_TRUE(back.IsArray());
    EXPECT_FALSE(back.Array().IsAllocated());
}

// A native object crosses as VT_DISPATCH and comes back as the very same object, not a wrapper
// around its IDispatch; a null object stays null.
TEST_F(ComValuesTest, ObjectsCrossAsDispatchAndComeBackAsThemselves) {
    const Ref<Recorder> recorder = MakeRef<Recorder>();
    OwnedVariant vOwner;
    VARIANT* const v = vOwner.receive();
    ToVariant(Variant(recorder), *v);
    ASSERT_EQ(V_VT(v), VT_DISPATCH);
    EXPECT_EQ(FromVariant(*v).Obj().Get(), recorder.Get());
    EXPECT_FALSE(RoundTrip(Variant(ObjectRef())).Obj());
}

TEST_F(ComValuesTest, LateBoundCallsThroughDispatchWriteBackAndReportErrors) {
    const Ref<Recorder> recorder = MakeRef<Recorder>();
    // A DispatchObject over the recorder's IDispatch calls it through IDispatch::Invoke.
    const ComPtr<IDispatch> dispatch = DispatchFromObject(ObjectRef(recorder));
    const Ref<DispatchObject> remote = MakeRef<DispatchObject>(dispatch);

    // The lowercase "double" shows name lookup ignoring case; the argument goes by reference, so
    // the member's doubling writes 42 back into args.
    Variant args[] = {Variant(int32_t{21})};
    EXPECT_EQ(CStr(remote->Invoke("double", InvokeKind::Method, args)), "done");
    EXPECT_EQ(CLng(args[0]), 42);
    // With one argument passed, the second slot the member allows arrives as Missing.
    EXPECT_TRUE(recorder->lastSecond.IsMissing());

    // An explicit Missing is seen the same way as an omitted argument.
    Variant withMissing[] = {Variant(int32_t{1}), Variant::Missing()};
    remote->Invoke("Double", InvokeKind::Method, withMissing);
    EXPECT_TRUE(recorder->lastSecond.IsMissing());

    remote->Put("Value", Variant("set"));
    EXPECT_EQ(CStr(recorder->value), "set");
    EXPECT_EQ(CStr(remote->Get("Value")), "set");

    struct Failure {
        const char* member;
        int32_t number;
        std::string source;
        std::string description;
    };
    // Raise's number, source and description survive the trip through IDispatch; an unknown name
    // gets MemberNotSupported with no source and the standard text.
    const Failure failures[] = {
        {"Fail", 5000, "Recorder.Fail", "It went wrong"},
        {"NoSuchMember", err::MemberNotSupported, "", "Object doesn't support this property or method"},
    };
    for (const Failure& f : failures) {
        try {
            remote->Call(f.member);
            ADD_FAILURE() << f.member << " should fail";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), f.number) << f.member;
            EXPECT_EQ(e.Source(), f.source) << f.member;
            EXPECT_EQ(e.Description(), f.description) << f.member;
        }
    }
    // Double requires at least one argument, so calling it with none raises ArgumentNotOptional.
    try {
        remote->Call("Double");
        ADD_FAILURE() << "a required argument was left out";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::ArgumentNotOptional);
    }
}

// What a host that calls through IDispatch::Invoke gets back when a call cannot be made as asked.
TEST_F(ComValuesTest, InvokeReportsRefusedCallsWithTheHresultsAHostExpects) {
    const Ref<Recorder> recorder = MakeRef<Recorder>();
    const ComPtr<IDispatch> dispatch = DispatchFromObject(ObjectRef(recorder));
    const auto idOf = [&](const wchar_t* name) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
        return id;
    };
    // An object without an automation interface cannot become an argument.
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()), S_OK);
    // The VARIANTs built here are copied bytewise and never cleared, so the unusable one borrows
    // the stream without a reference of its own.
    const auto argument = [&](bool usable) {
        VARIANT v;
        VariantInit(&v);
        if (usable) {
            V_VT(&v) = VT_I4;
            V_I4(&v) = 1;
        } else {
            V_VT(&v) = VT_UNKNOWN;
            V_UNKNOWN(&v) = stream.Get();
        }
        return v;
    };
    // Named id 0 stands for an ordinary named argument; putId is DISPID_PROPERTYPUT, the name a
    // property put's value must carry.
    DISPID named = 0;
    DISPID putId = DISPID_PROPERTYPUT;
    struct Case {
        const char* what;
        const wchar_t* member;
        WORD flags;
        std::vector<VARIANT> slots; // automation order: the last argument first
        DISPID* namedIds;
        HRESULT hr;
        UINT argumentError; // checked for DISP_E_TYPEMISMATCH
    };
    // The argument index Invoke reports counts slots in reverse order: the first of two arguments
    // is slot 1, the second is slot 0.
    const Case cases[] = {
        {"the first of two arguments cannot be converted",
         L"Double",
         DISPATCH_METHOD,
         {argument(true), argument(false)},
         nullptr,
         DISP_E_TYPEMISMATCH,
         1},
        {"the second of two arguments cannot be converted",
         L"Double",
         DISPATCH_METHOD,
         {argument(false), argument(true)},
         nullptr,
         DISP_E_TYPEMISMATCH,
         0},
        {"a named argument", L"Double", DISPATCH_METHOD, {argument(true)}, &named, DISP_E_NONAMEDARGS, 0},
        {"a property put without its value named",
         L"Value",
         DISPATCH_PROPERTYPUT,
         {argument(true)},
         nullptr,
         DISP_E_PARAMNOTOPTIONAL,
         0},
        {"a property put", L"Value", DISPATCH_PROPERTYPUT, {argument(true)}, &putId, S_OK, 0},
    };
    for (const Case& c : cases) {
        // A writable copy is needed because DISPPARAMS takes a non-const pointer to the arguments.
        std::vector<VARIANT> slots = c.slots;
        DISPPARAMS params{slots.data(), c.namedIds, static_cast<UINT>(slots.size()), c.namedIds ? 1u : 0u};
        // 99 is no valid index here, so the check shows Invoke really wrote the failing argument's
        // slot.
        UINT argumentError = 99;
        EXPECT_EQ(dispatch->Invoke(idOf(c.member), IID_NULL, LOCALE_USER_DEFAULT, c.flags, &params, nullptr,
                                   nullptr, &argumentError),
                  c.hr)
            << c.what;
        if (c.hr == DISP_E_TYPEMISMATCH) {
            EXPECT_EQ(argumentError, c.argumentError) << c.what;
        }
    }
    // Only the last case succeeds, so the Value holding 1 proves its put was applied and the
    // refused ones stored nothing.
    EXPECT_EQ(CLng(recorder->value), 1) << "the property put stored its value";

    // A failure that is not a run-time error arrives as "Automation error" 440 with its own text.
    DISPPARAMS none{};
    EXCEPINFO info{};
    ASSERT_EQ(dispatch->Invoke(idOf(L"Crash"), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr,
                               &info, nullptr),
              DISP_E_EXCEPTION);
    // 0x800A01B8 carries error 440 in its low word (0x1B8 = 440).
    EXPECT_EQ(info.scode, static_cast<HRESULT>(0x800A01B8));
    // Exchanging the description hands its BSTR to Bstr, which frees it; the source is freed by
    // hand.
    EXPECT_EQ(Bstr(std::exchange(info.bstrDescription, nullptr)).Utf8(), "the disk is full");
    SysFreeString(info.bstrSource);
}

// Whatever a class object, an IDispatch call or a vtable member meets reaches the host as the error it
// expects, never as an exception across COM.
TEST_F(ComValuesTest, EveryEntryPointHandsAnyFailureOnAsTheErrorAHostExpects) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        HRESULT hr;
        std::string description; // empty: nothing is described
    };
    // The HRESULT keeps a run-time error's number in its low word (5000 = 0x1388); a failed COM
    // call keeps its own HRESULT with the system text appended, and running out of memory becomes
    // E_OUTOFMEMORY with nothing described.
    const Case cases[] = {
        {"a run-time error", [] { Raise(5000, "Recorder.Fail", "It went wrong"); },
         static_cast<HRESULT>(0x800A1388), "It went wrong"},
        {"another failure", [] { throw std::runtime_error("the disk is full"); },
         static_cast<HRESULT>(0x800A01B8), "the disk is full"},
        {"a failure of no known kind", [] { throw 42; }, static_cast<HRESULT>(0x800A01B8),
         "Automation error"},
        {"a failed COM call of the server's own",
         [] { ThrowIfFailed(E_ACCESSDENIED, "the key cannot be opened"); }, E_ACCESSDENIED,
         "the key cannot be opened: " + platform::win32::SystemErrorText(static_cast<DWORD>(E_ACCESSDENIED))},
        {"no memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, ""},
    };
    const Ref<Recorder> recorder = MakeRef<Recorder>();
    const ComPtr<IDispatch> dispatch = DispatchFromObject(ObjectRef(recorder));
    LPOLESTR hookName[] = {const_cast<LPOLESTR>(L"Hook")};
    DISPID hook = DISPID_UNKNOWN;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, hookName, 1, LOCALE_USER_DEFAULT, &hook), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The class object runs the failure inside CreateInstance, so each case also checks the
        // class factory entry point.
        const auto factory = MakeCom<ClassFactory>([&c] {
            c.fail();
            return ComPtr<IUnknown>();
        });
        ComPtr<IUnknown> made;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &made), c.hr) << "class object";

        recorder->hook = c.fail;
        DISPPARAMS none{};
        EXCEPINFO info{};
        const HRESULT invoked = dispatch->Invoke(hook, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                                                 nullptr, &info, nullptr);
        const std::string described = Bstr(std::exchange(info.bstrDescription, nullptr)).Utf8();
        SysFreeString(std::exchange(info.bstrSource, nullptr));
        // With nothing to describe, the failure comes back as Invoke's own return value rather
        // than as DISP_E_EXCEPTION with filled EXCEPINFO.
        if (c.description.empty()) {
            EXPECT_EQ(invoked, c.hr) << "IDispatch::Invoke";
        } else {
            EXPECT_EQ(invoked, DISP_E_EXCEPTION) << "IDispatch::Invoke";
            EXPECT_EQ(info.scode, c.hr) << "IDispatch::Invoke";
            EXPECT_EQ(described, c.description) << "IDispatch::Invoke";
        }

        // Clearing the thread's error object first keeps a stale one from an earlier case from
        // passing the check below.
        SetErrorInfo(0, nullptr);
        HRESULT returned = S_OK;
        try {
            c.fail();
        } catch (...) {
            // This runs inside the catch block, the only place here where the exception is still
            // in flight.
            returned = HresultOfCurrentException("Vtable", {.errorInfoOf = &IID_IDispatch});
        }
        EXPECT_EQ(returned, c.hr) << "vtable member";
        ComPtr<IErrorInfo> errorInfo;
        // An error object is set exactly when there is a description to carry.
        const bool hasInfo = GetErrorInfo(0, &errorInfo) == S_OK && errorInfo;
        EXPECT_EQ(hasInfo, !c.description.empty()) << "vtable member";
        if (hasInfo) {
            Bstr text;
            ASSERT_EQ(errorInfo->GetDescription(text.receive()), S_OK);
            EXPECT_EQ(text.Utf8(), c.description) << "vtable member";
        }
    }
}

TEST_F(ComValuesTest, ACallToADisconnectedObjectRaisesServerUnavailable) {
    const Ref<Recorder> recorder = MakeRef<Recorder>();
    const ComPtr<IDispatch> dispatch = DispatchFromObject(ObjectRef(recorder));
    // The object's owner disconnects it (in its own apartment) while a client in another apartment still
    // holds a proxy.
    recorder->hook = [&] { CoDisconnectObject(dispatch.Get(), 0); };
    // The window system stays installed through the scope for the whole cross-apartment call
    // below.
    MessageLoopWindowSystem windows;
    const forms::WindowSystemScope scope(windows);
    std::optional<Error> raised;
    CallFromOtherApartment(dispatch.Get(), [&](ObjectRef proxy) {
        Variant two[] = {Variant(int32_t{2})};
        // The first call succeeds, showing the proxy works before the disconnection.
        EXPECT_EQ(CStr(proxy->Invoke("Double", InvokeKind::Method, two)), "done") << "connected";
        try {
            proxy->Call("Hook");
        } catch (const Error&) { // the call that disconnects may already see the disconnection
        }
        try {
            // Any call after the disconnection must fail with 462; this one records what it
            // raised.
            proxy->Get("Value");
        } catch (const Error& e) {
            raised = e;
        }
    });
    ASSERT_TRUE(raised) << "the call to a disconnected object must fail";
    EXPECT_EQ(raised->Number(), 462);
    EXPECT_EQ(raised->Description(), "The remote server machine does not exist or is unavailable");
}

TEST_F(ComValuesTest, AClassThatIsNotRegisteredCannotBeCreated) {
    // A ProgID whose class is registered nowhere, as a broken installation leaves it.
    const wchar_t* orphan = L"Software\\Classes\\Tolvane.OrphanTest\\CLSID";
    const wchar_t* clsid = L"{6f1bd3a2-0000-4000-8000-0000000000aa}";
    {
        platform::win32::OwnedKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, orphan, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  key.receive(), nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and includes the terminating null: (wcslen + 1) wide characters.
        ASSERT_EQ(RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid),
                                 static_cast<DWORD>((wcslen(clsid) + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    // The first ProgID is registered nowhere; the second names a CLSID with no class behind it.
    // Both must raise the same error.
    for (const char* progId : {"Tolvane.NoSuchAgent", "Tolvane.OrphanTest"}) {
        try {
            CreateComObject(progId);
            ADD_FAILURE() << progId << " should not be created";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::CannotCreateObject) << progId;
            EXPECT_EQ(e.Description(), "ActiveX component can't create object") << progId;
        }
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Tolvane.OrphanTest");
}

TEST_F(ComValuesTest, ErrorNumbersAndHresultsMapBothWays) {
    struct Case {
        int32_t number;
        HRESULT hr;
    };
    // The low word carries the number for run-time errors (5 and 5000 = 0x1388); the third number
    // is itself the HRESULT 0x80040201 (-2147221504 is 0x80040000), so it maps to itself.
    const Case cases[] = {{5, static_cast<HRESULT>(0x800A0005)},
                          {5000, static_cast<HRESULT>(0x800A1388)},
                          {-2147221504 + 513, static_cast<HRESULT>(0x80040201)}};
    for (const Case& c : cases) {
        EXPECT_EQ(HresultOfError(c.number), c.hr) << c.number;
        EXPECT_EQ(ErrorOfHresult(c.hr), c.number) << c.number;
    }
    EXCEPINFO info{};
    // Error 5002 becomes scode 0x800A138A with wCode left 0, since an EXCEPINFO carries only one
    // of the two codes.
    FillExcepInfo(Error(5002, "RegEntry.SetValue", "Ünable"), &info);
    EXPECT_EQ(info.wCode, 0);
    EXPECT_EQ(info.scode, static_cast<HRESULT>(0x800A138A));
    try {
        RaiseExcepInfo(info);
        ADD_FAILURE() << "the error information raised nothing";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 5002);
        EXPECT_EQ(e.Source(), "RegEntry.SetValue");
        EXPECT_EQ(e.Description(), "Ünable");
    }
    // RaiseExcepInfo takes the strings out of the EXCEPINFO, leaving the source null.
    EXPECT_EQ(info.bstrSource, nullptr);
}

} // namespace
} // namespace tolvane::com
