/*
 * Bridges each agent class's COM interface to the portable agent object: both the interface's own
 * entries and IDispatch::Invoke end in a call on the agent by member name. Each entry checks its
 * pointers and runs the call inside Guarded, which turns a thrown error into an HRESULT with error
 * info. It then writes the by-reference arguments back from what the agent left in them. While an
 * AgentDispatch lives it holds the server process.
 */
#include "server/AgentDispatch.h"

#include "automation/Conversions.h"
#include "com/Bstr.h"
#include "com/ComErrors.h"
#include "com/DispatchBridge.h"
#include "com/DispatchObject.h"
#include "com/Guid.h"
#include "com/ObjectDispatch.h"
#include "com/VariantConversion.h"
#include "platform/win32/LiveGdiObjects.h"
#include "server/ServerLifetime.h"
#include "server/TypeLibrary.h"

namespace tolvane::server {

namespace {

constexpr auto Method = InvokeKind::Method;
constexpr auto Getter = InvokeKind::PropertyGet;

// CBool's result maps to VARIANT_TRUE (-1), not 1, as automation expects.
VARIANT_BOOL Bool(const Variant& value) {
    return CBool(value) ? VARIANT_TRUE : VARIANT_FALSE;
}

// The new string is made before the old one is freed, so a conversion that throws leaves *target
// as it was.
void Assign(BSTR* target, const Variant& value) {
    BSTR fresh = com::AllocBstr(CStr(value));
    SysFreeString(*target);
    *target = fresh;
}

// A value that is no object gives a null interface; the old reference is released only after the
// new one is in hand.
void Assign(IDispatch** target, const Variant& value) {
    IDispatch* fresh = com::DispatchFromObject(value.IsObject() ? value.Obj() : nullptr).Detach();
    if (*target)
        (*target)->Release();
    *target = fresh;
}

// Same order as the others: convert first, then clear the caller's variant and move the result in.
void Assign(VARIANT* target, const Variant& value) {
    com::OwnedVariant fresh;
    com::ToVariant(value, *fresh.receive());
    VariantClear(target);
    *target = fresh.release();
}

Variant ObjectArgument(IDispatch* dispatch) {
    return Variant(com::ObjectFromDispatch(dispatch));
}

} // namespace

// The interface id comes from the class row's text, and the type info for that id serves
// GetIDsOfNames and Invoke.
AgentDispatch::AgentDispatch(const AgentClass& agentClass, ObjectRef agent)
    : mClass(agentClass), mIid(com::GuidFromText(agentClass.iid)), mTypeInfo(InterfaceTypeInfo(mIid)),
      mAgent(std::move(agent)) {
    // Paired with ReleaseProcess in the destructor, so the process stays up while any agent object
    // exists.
    HoldProcess();
}

AgentDispatch::~AgentDispatch() {
    // The reference to the agent is dropped first, so the GDI diagnosis runs after it is gone.
    mAgent.Reset();
    // What the agent's dialogs leave behind, for the soak test (wine counts no GDI objects per process).
    platform::win32::DiagnoseGdiObjects();
    ReleaseProcess();
}

// ISupportErrorInfo is answered here; every other interface goes to Answer with IDispatch and the
// class's own interface id.
HRESULT AgentDispatch::QueryInterface(REFIID riid, void** object) {
    if (object && riid == IID_ISupportErrorInfo) {
        *object = static_cast<ISupportErrorInfo*>(this);
        AddRef();
        return S_OK;
    }
    return Answer(riid, object, IID_IDispatch, mIid);
}

// Only the class interface reports error info; any other id gets S_FALSE.
HRESULT AgentDispatch::InterfaceSupportsErrorInfo(REFIID riid) {
    return riid == mIid ? S_OK : S_FALSE;
}

HRESULT AgentDispatch::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT AgentDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // The one type info at index 0 is the class interface's.
    if (index != 0)
        return DISP_E_BADINDEX;
    mTypeInfo.CopyTo(info);
    return S_OK;
}

// Names resolve against the class interface's type info, so the DISPIDs are that interface's.
HRESULT AgentDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return DispGetIDsOfNames(mTypeInfo.Get(), names, count, ids);
}

HRESULT AgentDispatch::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* argumentError) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    com::Bstr name;
    UINT found = 0;
    // The DISPID is mapped back to its member name; an id the interface lacks fails here, before
    // the agent is called.
    if (FAILED(mTypeInfo->GetNames(id, name.receive(), 1, &found)) || found == 0)
        return DISP_E_MEMBERNOTFOUND;
    const com::ComPtr<IDispatch> self(this); // the host may release this object during the call
    std::string member;
    try {
        // A name that cannot be converted is reported through the caller's EXCEPINFO, as an Invoke
        // failure.
        member = name.Utf8();
    } catch (...) {
        return com::HresultOfCurrentException(mClass.className, {.invoke = true, .excepInfo = exception});
    }
    // The caller's flags, parameters and result go unchanged to InvokeByName, together with the
    // agent and the member's name.
    return com::InvokeByName(*mAgent, member, flags, params, result, exception, argumentError);
}

template <class F> HRESULT AgentDispatch::Guarded(F body) noexcept {
    // The extra reference keeps this object alive until `body` returns, even if the host releases
    // it during the call.
    const com::ComPtr<IDispatch> self(this);
    try {
        body();
        return S_OK;
    } catch (...) {
        return com::HresultOfCurrentException(mClass.className, {.errorInfoOf = &mIid});
    }
}

Variant AgentDispatch::Call(std::string_view name, InvokeKind kind, Args args) {
    // The local copy keeps the agent referenced for the whole call, independently of mAgent.
    const ObjectRef agent = mAgent;
    return agent->Invoke(name, kind, args);
}

HRESULT AgentDispatch::ShowSelf() {
    return Guarded([&] { Call("ShowSelf", Method); });
}

HRESULT AgentDispatch::InternalFormClose() {
    return Guarded([&] { Call("InternalFormClose", Method); });
}

HRESULT AgentDispatch::get_Name(BSTR* result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guarded([&] { Assign(result, Call("Name", Getter)); });
}

HRESULT AgentDispatch::get_Context(IDispatch** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guarded([&] { Assign(result, Call("Context", Getter)); });
}

// objContext and sCmdLine are in-out: the agent gets them as arguments, and whatever it leaves in
// them is written back after the result.
HRESULT AgentDispatch::Initialize(IDispatch** objContext, BSTR* sCmdLine, short* result) {
    if (!objContext || !sCmdLine || !result)
        return E_POINTER;
    return Guarded([&] {
        Variant args[] = {ObjectArgument(*objContext), Variant(com::Utf8FromBstr(*sCmdLine))};
        *result = CInt(Call("Initialize", Method, args));
        Assign(objContext, args[0]);
        Assign(sCmdLine, args[1]);
    });
}

HRESULT AgentDispatch::Terminate() {
    return Guarded([&] { Call("Terminate", Method); });
}

// nID is in-out: it is passed as a 32-bit value and read back from the argument afterwards.
HRESULT AgentDispatch::CommandComplete(LONG* nID) {
    if (!nID)
        return E_POINTER;
    return Guarded([&] {
        Variant args[] = {Variant(int32_t{*nID})};
        Call("CommandComplete", Method, args);
        *nID = CLng(args[0]);
    });
}

// A null bErrCheck reaches the agent as Missing, so the agent can tell an absent flag from a given
// one; it is then not written back.
HRESULT AgentDispatch::InternalSendCommand(VARIANT* v, VARIANT* bErrCheck, VARIANT_BOOL* result) {
    if (!v || !result)
        return E_POINTER;
    return Guarded([&] {
        Variant args[] = {com::FromVariant(*v),
                          bErrCheck ? com::FromVariant(*bErrCheck) : Variant::Missing()};
        *result = Bool(Call("InternalSendCommand", Method, args));
        Assign(v, args[0]);
        if (bErrCheck)
            Assign(bErrCheck, args[1]);
    });
}

HRESULT AgentDispatch::InternalPostCommand(VARIANT* v, VARIANT_BOOL* bAck, LONG* result) {
    if (!v || !bAck || !result)
        return E_POINTER;
    return Guarded([&] {
        // Any nonzero VARIANT_BOOL counts as true going in; the agent's value comes back as
        // VARIANT_TRUE or VARIANT_FALSE.
        Variant args[] = {com::FromVariant(*v), Variant(*bAck != VARIANT_FALSE)};
        *result = CLng(Call("InternalPostCommand", Method, args));
        Assign(v, args[0]);
        *bAck = Bool(args[1]);
    });
}

HRESULT AgentDispatch::PostDisable() {
    return Guarded([&] { Call("PostDisable", Method); });
}

HRESULT AgentDispatch::PostEnable() {
    return Guarded([&] { Call("PostEnable", Method); });
}

HRESULT AgentDispatch::get_Touch(VARIANT_BOOL* result) {
    if (!result)
        return E_POINTER;
    return Guarded([&] { *result = Bool(Call("Touch", Getter)); });
}

HRESULT AgentDispatch::get_Large(VARIANT_BOOL* result) {
    if (!result)
        return E_POINTER;
    return Guarded([&] { *result = Bool(Call("Large", Getter)); });
}

// Both arguments are in-out; the control goes to the agent as an object and is written back as an
// interface.
HRESULT AgentDispatch::TouchKeyboard(BSTR* sPrompt, IDispatch** ctrl) {
    if (!sPrompt || !ctrl)
        return E_POINTER;
    return Guarded([&] {
        Variant args[] = {Variant(com::Utf8FromBstr(*sPrompt)), ObjectArgument(*ctrl)};
        Call("TouchKeyboard", Method, args);
        Assign(sPrompt, args[0]);
        Assign(ctrl, args[1]);
    });
}

// The instruction array is converted to a Variant and written back after the call.
HRESULT AgentDispatch::CommandsToCADPath(VARIANT* v) {
    if (!v)
        return E_POINTER;
    return Guarded([&] {
        Variant args[] = {com::FromVariant(*v)};
        Call("CommandsToCADPath", Method, args);
        Assign(v, args[0]);
    });
}

HRESULT AgentDispatch::get_CADPathCommandFile(BSTR* result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guarded([&] { Assign(result, Call("CADPathCommandFile", Getter)); });
}

} // namespace tolvane::server
