#pragma once

#include <windows.h>

#include <oaidl.h>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "com/ComObject.h"

namespace tolvane::com {

// IDispatch in front of a portable Object that has no type library (a simulated host's objects, values
// handed to another component). DISPIDs are given out per name as callers ask for them; calls go to
// the object by name.
class ObjectDispatch final : public ComObject<ObjectDispatch, IDispatch> {
public:
    explicit ObjectDispatch(ObjectRef object);
    ~ObjectDispatch() override;

    const ObjectRef& Wrapped() const noexcept { return mObject; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    ObjectRef mObject;
    std::vector<std::string> mNames; // DISPID n is mNames[n - 1]
};

// The IDispatch that hands `object` to another component: the original IDispatch of an object that came
// from one, otherwise a new ObjectDispatch; null for nullptr.
ComPtr<IDispatch> DispatchFromObject(const ObjectRef& object);
// The portable object behind an IDispatch that this process made with ObjectDispatch, or nullptr.
ObjectRef ObjectOfDispatch(IDispatch* dispatch);

} // namespace tolvane::com
