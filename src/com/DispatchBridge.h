#pragma once

#include <windows.h>

#include <oaidl.h>
#include <string_view>

#include "automation/Object.h"

namespace tolvane::com {

// Serves one IDispatch::Invoke by calling `name` on a portable object: the arguments (last first in
// DISPPARAMS, the value of a property put named DISPID_PROPERTYPUT) become Variants in call order,
// arguments passed by reference receive the callee's changes, and a run-time error becomes
// DISP_E_EXCEPTION with the error's number, source and description in `exception`.
HRESULT InvokeByName(Object& target, std::string_view name, WORD flags, DISPPARAMS* params, VARIANT* result,
                     EXCEPINFO* exception, UINT* argumentError) noexcept;

} // namespace tolvane::com
