#pragma once

#include <windows.h>

#include <oaidl.h>

#include <string_view>

#include "agent/AgentClasses.h"
#include "automation/Object.h"
#include "com/ComObject.h"
#include "server/Tolvane.h"

namespace tolvane::server {

// The automation face of one agent: its class's dual interface (the nine interfaces share one layout,
// declared here through _AngleAgent) with IDispatch served from the type library's description of the
// class's interface. Late-bound calls and the interface's own entries both call the portable agent by
// member name, so the agent stays the one place of the behaviour. The object holds the server process.
// It tells early-bound callers that its failures carry IErrorInfo (ISupportErrorInfo).
class AgentDispatch final : public com::ComObject<AgentDispatch, _AngleAgent>, public ISupportErrorInfo {
public:
    AgentDispatch(const AgentClass& agentClass, ObjectRef agent);
    ~AgentDispatch() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ComObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return ComObject::Release(); }
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    HRESULT STDMETHODCALLTYPE ShowSelf() override;
    HRESULT STDMETHODCALLTYPE InternalFormClose() override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) override;
    HRESULT STDMETHODCALLTYPE get_Context(IDispatch** result) override;
    HRESULT STDMETHODCALLTYPE Initialize(IDispatch** objContext, BSTR* sCmdLine, short* result) override;
    HRESULT STDMETHODCALLTYPE Terminate() override;
    HRESULT STDMETHODCALLTYPE CommandComplete(LONG* nID) override;
    HRESULT STDMETHODCALLTYPE InternalSendCommand(VARIANT* v, VARIANT* bErrCheck,
                                                  VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE InternalPostCommand(VARIANT* v, VARIANT_BOOL* bAck, LONG* result) override;
    HRESULT STDMETHODCALLTYPE PostDisable() override;
    HRESULT STDMETHODCALLTYPE PostEnable() override;
    HRESULT STDMETHODCALLTYPE get_Touch(VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE get_Large(VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE TouchKeyboard(BSTR* sPrompt, IDispatch** ctrl) override;
    HRESULT STDMETHODCALLTYPE CommandsToCADPath(VARIANT* v) override;
    HRESULT STDMETHODCALLTYPE get_CADPathCommandFile(BSTR* result) override;

private:
    // Runs `body` and turns a run-time error into the error's HRESULT with IErrorInfo set.
    template <class F> HRESULT Guarded(F body) noexcept;
    Variant Call(std::string_view name, InvokeKind kind, Args args = {});

    const AgentClass& mClass;
    IID mIid;
    com::ComPtr<ITypeInfo> mTypeInfo;
    ObjectRef mAgent;
};

} // namespace tolvane::server
