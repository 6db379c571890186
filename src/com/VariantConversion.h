#pragma once

#include <windows.h>

#include <oaidl.h>
#include <oleauto.h>

#include "automation/SafeArray.h"
#include "automation/Variant.h"
#include "platform/win32/Owned.h"

namespace tolvane::com {

// A VARIANT that clears what it holds when it goes (receive() for the slot to write it into).
using platform::win32::OwnedVariant;

// Converts an automation VARIANT (by reference or by value) to a Variant. A missing optional
// argument (VT_ERROR DISP_E_PARAMNOTFOUND) becomes Variant::Missing(); other numeric types convert to
// the nearest Variant type; objects arrive as late-bound Objects. Error 13 for a type without a
// counterpart.
Variant FromVariant(const VARIANT& value);
// Writes `value` into the empty VARIANT `out`, which then owns what it holds.
void ToVariant(const Variant& value, VARIANT& out);
// Writes `value` back through a by-reference argument, converted to the referenced type (error 13 or 6
// when it does not convert). Arguments passed by value are left alone.
void StoreByRef(const Variant& value, VARIANT& argument);

// Arrays: a SAFEARRAY of one or two dimensions with its lower bounds. A null SAFEARRAY is an array
// that was never dimensioned.
SafeArray FromSafeArray(const SAFEARRAY* array, VARTYPE elementType);
// A new SAFEARRAY (the caller owns it) with the array's element type, or `elementType` when given.
SAFEARRAY* ToSafeArray(const SafeArray& array, VARTYPE elementType = VT_EMPTY);

} // namespace tolvane::com
