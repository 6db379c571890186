/*
 * Creates a component by ProgID and wraps its IDispatch as a late-bound object.
 * InstallComActivation makes this the process's CreateObject.
 */
#include "com/ComActivation.h"

#include "automation/CreateObject.h"
#include "com/ComErrors.h"
#include "com/DispatchObject.h"
#include "platform/win32/WideText.h"

namespace tolvane::com {

ObjectRef CreateComObject(std::string_view progId) {
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(platform::win32::ToWide(progId).c_str(), &clsid)))
        Raise(err::CannotCreateObject, "CreateObject");
    ComPtr<IDispatch> dispatch;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&dispatch));
    // The component exists but offers no IDispatch. This gets its own description, while every
    // other failure gives CannotCreateObject with no extra text.
    if (hr == E_NOINTERFACE)
        Raise(err::CannotCreateObject, "CreateObject", "The component has no automation interface");
    if (FAILED(hr))
        Raise(err::CannotCreateObject, "CreateObject");
    return ObjectRef(MakeRef<DispatchObject>(std::move(dispatch)));
}

void InstallComActivation() {
    SetObjectCreator(CreateComObject);
}

} // namespace tolvane::com
