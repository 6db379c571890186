/*
 * Converts between automation SAFEARRAYs of one or two dimensions and portable SafeArray values,
 * element by element through FromVariant and ToVariant. Each element is read or written either as
 * a whole VARIANT or, for plain element types, through the value union of a scratch VARIANT. The
 * scratch VARIANT's type tag is set so that FromVariant reads it and clearing it frees what it
 * holds.
 */
#include <new>

#include "automation/Error.h"
#include "com/VariantConversion.h"
#include "platform/win32/Owned.h"

namespace tolvane::com {

namespace {

// Element types with their own SafeArray counterpart keep it; every other type, VT_VARIANT
// included, becomes a Variant array whose elements are converted as they are read.
VarType ElementTypeOf(VARTYPE vt) {
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_BSTR:
    case VT_BOOL:
    case VT_DISPATCH:
        return static_cast<VarType>(vt);
    default:
        return VarType::Variant;
    }
}

// Element types whose SafeArrayGet/PutElement storage fits the value union of a VARIANT.
bool StoredInUnion(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_ERROR:
        return true;
    default:
        return false;
    }
}

// Visits every index of the array in storage order (first index fastest).
template <class F> void ForEachIndex(const std::vector<ArrayBound>& bounds, F visit) {
    // A one-dimensional array still passes 0 as the second index, which the SAFEARRAY element
    // calls do not read for a single dimension.
    if (bounds.size() == 1) {
        for (int32_t i = bounds[0].lower; i <= bounds[0].Upper(); ++i)
            visit(LONG{i}, LONG{0});
        return;
    }
    // For two dimensions the second index is the outer loop: bounds 0..1 by 0..2 visit (0,0),
    // (1,0), (0,1), (1,1), (0,2), (1,2).
    for (int32_t j = bounds[1].lower; j <= bounds[1].Upper(); ++j)
        for (int32_t i = bounds[0].lower; i <= bounds[0].Upper(); ++i)
            visit(LONG{i}, LONG{j});
}

void Check(HRESULT hr) {
    // Running out of memory surfaces as std::bad_alloc; every other failed HRESULT becomes a type
    // mismatch error.
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(hr))
        Raise(err::TypeMismatch);
}

} // namespace

SafeArray FromSafeArray(const SAFEARRAY* array, VARTYPE elementType) {
    SafeArray result(ElementTypeOf(elementType));
    // A null SAFEARRAY yields an undimensioned array of the mapped element type.
    if (!array)
        return result;
    auto* source = const_cast<SAFEARRAY*>(array);
    const UINT dims = SafeArrayGetDim(source);
    if (dims < 1 || dims > 2)
        Raise(err::TypeMismatch, "", "Only arrays of one or two dimensions are supported");
    if (elementType != VT_VARIANT && !StoredInUnion(elementType))
        Raise(err::TypeMismatch);
    ArrayBound bound[2];
    for (UINT d = 0; d < dims; ++d) {
        LONG lower = 0;
        LONG upper = -1;
        Check(SafeArrayGetLBound(source, d + 1, &lower));
        Check(SafeArrayGetUBound(source, d + 1, &upper));
        // The count comes from the inclusive bounds: lower 1 and upper 3 give ArrayBound{1, 3},
        // which is three elements.
        bound[d] = ArrayBound{lower, upper - lower + 1};
    }
    if (dims == 1)
        result.ReDim({bound[0]});
    else
        result.ReDim({bound[0], bound[1]});
    ForEachIndex(result.Bounds(), [&](LONG i, LONG j) {
        LONG index[2] = {i, j};
        OwnedVariant owned;
        VARIANT* element = owned.receive();
        if (elementType == VT_VARIANT) {
            Check(SafeArrayGetElement(source, index, element));
        } else {
            // The element is copied into the union's storage. For strings and interfaces that copy
            // is a new BSTR or an added reference, which the OwnedVariant releases once the type
            // tag set next names it.
            Check(SafeArrayGetElement(source, index, &V_I4(element)));
            V_VT(element) = elementType;
        }
        if (dims == 1)
            result.Set(i, FromVariant(*element));
        else
            result.Set(i, j, FromVariant(*element));
    });
    return result;
}

SAFEARRAY* ToSafeArray(const SafeArray& array, VARTYPE elementType) {
    const VARTYPE vt = elementType == VT_EMPTY ? static_cast<VARTYPE>(array.ElementType()) : elementType;
    if (vt != VT_VARIANT && !StoredInUnion(vt))
        Raise(err::TypeMismatch);
    // The element type is checked before the allocation test, so an unsupported type is refused
    // even for an undimensioned array; an undimensioned array otherwise becomes a null SAFEARRAY.
    if (!array.IsAllocated())
        return nullptr;
    SAFEARRAYBOUND bounds[2] = {};
    const auto& source = array.Bounds();
    for (size_t d = 0; d < source.size(); ++d)
        bounds[d] = SAFEARRAYBOUND{static_cast<ULONG>(source[d].count), source[d].lower};
    platform::win32::OwnedSafeArray created(SafeArrayCreate(vt, static_cast<UINT>(source.size()), bounds));
    // OwnedSafeArray destroys the partly filled array if a later element throws; release hands it
    // to the caller only after all elements are stored.
    if (!created)
        throw std::bad_alloc();
    ForEachIndex(source, [&](LONG i, LONG j) {
        LONG index[2] = {i, j};
        const Variant& value = source.size() == 1 ? array.Get(i) : array.Get(i, j);
        OwnedVariant owned;
        VARIANT* element = owned.receive();
        ToVariant(value, *element);
        if (vt == VT_VARIANT) {
            Check(SafeArrayPutElement(created.get(), index, element));
            return;
        }
        if (V_VT(element) != vt)
            Check(VariantChangeType(element, element, 0, vt));
        // SafeArrayPutElement takes strings and interfaces by their pointer value and every other
        // type by the address of its data.
        void* data = vt == VT_BSTR       ? static_cast<void*>(V_BSTR(element))
                     : vt == VT_DISPATCH ? static_cast<void*>(V_DISPATCH(element))
                     : vt == VT_UNKNOWN  ? static_cast<void*>(V_UNKNOWN(element))
                                         : static_cast<void*>(&V_I4(element));
        Check(SafeArrayPutElement(created.get(), index, data));
    });
    return created.release();
}

} // namespace tolvane::com
