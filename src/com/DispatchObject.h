#pragma once

#include <windows.h>

#include <oaidl.h>
#include <string>
#include <utility>
#include <vector>

#include "automation/Object.h"
#include "com/ComObject.h"

namespace tolvane::com {

// A late-bound Object in front of an automation object of another component: members are called by
// name through IDispatch (each name's DISPID asked for once), every argument by reference so that the
// callee's changes come back, and a failure arrives as the run-time Error that the callee reported.
class DispatchObject : public Object {
public:
    explicit DispatchObject(ComPtr<IDispatch> dispatch) : mDispatch(std::move(dispatch)) {}

    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override;
    IDispatch* Dispatch() const noexcept { return mDispatch.Get(); }

private:
    DISPID IdOfName(std::string_view name);

    ComPtr<IDispatch> mDispatch;
    std::vector<std::pair<std::string, DISPID>> mIds;
};

// The Object for an IDispatch: the portable object itself when the IDispatch is one this process made
// for it, a DispatchObject otherwise; nullptr for nullptr.
ObjectRef ObjectFromDispatch(IDispatch* dispatch);

} // namespace tolvane::com
