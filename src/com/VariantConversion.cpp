/*
 * Maps automation VARIANTs to portable Variants and back, and writes results through by-reference
 * arguments. FromVariant resolves references and arrays first, then widens each scalar type to the
 * nearest Variant type, using VariantChangeType for types without a direct counterpart. ToVariant
 * builds a VARIANT that owns its string, interface or array. StoreByRef converts the result to the
 * type the reference points at before it replaces the old value, so a failed conversion leaves
 * that value untouched.
 */
#include "com/VariantConversion.h"

#include <new>
#include <type_traits>
#include <utility>

#include "automation/Conversions.h"
#include "com/Bstr.h"
#include "com/DispatchObject.h"
#include "com/ObjectDispatch.h"

namespace tolvane::com {

namespace {

// A value outside the target's range raises the overflow error, for example a VT_UI4 of 4000000000
// changed to VT_I4; any other failure raises a type mismatch.
Variant Changed(const VARIANT& value, VARTYPE to) {
    OwnedVariant converted;
    const HRESULT hr = VariantChangeType(converted.receive(), const_cast<VARIANT*>(&value), 0, to);
    if (hr == DISP_E_OVERFLOW)
        Raise(err::Overflow);
    if (FAILED(hr))
        Raise(err::TypeMismatch);
    return FromVariant(converted.get());
}

ObjectRef ObjectFromUnknown(IUnknown* unknown) {
    // A null interface becomes a null Object rather than an error.
    if (!unknown)
        return nullptr;
    ComPtr<IDispatch> dispatch;
    if (FAILED(unknown->QueryInterface(IID_PPV_ARGS(&dispatch))))
        Raise(err::TypeMismatch, "", "The object has no automation interface");
    return ObjectFromDispatch(dispatch.Get());
}

} // namespace

Variant FromVariant(const VARIANT& value) {
    const VARTYPE vt = V_VT(&value);
    // A reference to a VARIANT is followed; a null reference gives Empty.
    if (vt == (VT_BYREF | VT_VARIANT))
        return V_VARIANTREF(&value) ? FromVariant(*V_VARIANTREF(&value)) : Variant();
    if (vt & VT_ARRAY) {
        const SAFEARRAY* array =
            (vt & VT_BYREF) ? (V_ARRAYREF(&value) ? *V_ARRAYREF(&value) : nullptr) : V_ARRAY(&value);
        return Variant(FromSafeArray(array, vt & VT_TYPEMASK));
    }
    if (vt & VT_BYREF) {
        OwnedVariant copy;
        // Any other reference is copied into a by-value VARIANT, which is then converted and
        // cleared.
        if (FAILED(VariantCopyInd(copy.receive(), const_cast<VARIANT*>(&value))))
            Raise(err::TypeMismatch);
        return FromVariant(copy.get());
    }
    switch (vt) {
    case VT_EMPTY:
        return Variant();
    case VT_NULL:
        return Variant::Null();
    case VT_I2:
        return Variant(int16_t{V_I2(&value)});
    case VT_I4:
        return Variant(int32_t{V_I4(&value)});
    case VT_R8:
        return Variant(double{V_R8(&value)});
    case VT_BSTR:
        return Variant(Utf8FromBstr(V_BSTR(&value)));
    case VT_BOOL:
        return Variant(V_BOOL(&value) != VARIANT_FALSE);
    case VT_DISPATCH:
        return Variant(ObjectFromDispatch(V_DISPATCH(&value)));
    case VT_UNKNOWN:
        return Variant(ObjectFromUnknown(V_UNKNOWN(&value)));
    case VT_ERROR:
        // Only DISP_E_PARAMNOTFOUND marks an omitted argument; any other error code arrives as its
        // int32_t value.
        if (V_ERROR(&value) == DISP_E_PARAMNOTFOUND)
            return Variant::Missing();
        return Variant(int32_t{V_ERROR(&value)});
    case VT_I1:
    case VT_UI1:
        // Types without a counterpart are widened. The 8-bit integers become int16_t, and the
        // other integer types up to 32 bits become int32_t, where a VT_UI4 above 2147483647
        // overflows.
        return Changed(value, VT_I2);
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        return Changed(value, VT_I4);
    case VT_R4:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL:
    case VT_I8:
    case VT_UI8:
        // Floating, currency, date, decimal and 64-bit values all become double.
        return Changed(value, VT_R8);
    default:
        Raise(err::TypeMismatch);
    }
}

void ToVariant(const Variant& value, VARIANT& out) {
    // Because out is initialised first, a throw from a later conversion leaves it holding
    // VT_EMPTY.
    VariantInit(&out);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                V_VT(&out) = VT_EMPTY;
            } else if constexpr (std::is_same_v<T, NullTag>) {
                V_VT(&out) = VT_NULL;
            } else if constexpr (std::is_same_v<T, MissingTag>) {
                V_VT(&out) = VT_ERROR;
                V_ERROR(&out) = DISP_E_PARAMNOTFOUND;
            } else if constexpr (std::is_same_v<T, VBool>) {
                V_VT(&out) = VT_BOOL;
                V_BOOL(&out) = v.value ? VARIANT_TRUE : VARIANT_FALSE;
            } else if constexpr (std::is_same_v<T, int16_t>) {
                V_VT(&out) = VT_I2;
                V_I2(&out) = v;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                V_VT(&out) = VT_I4;
                V_I4(&out) = v;
            } else if constexpr (std::is_same_v<T, double>) {
                V_VT(&out) = VT_R8;
                V_R8(&out) = v;
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The pointer is stored before the type tag, so if AllocBstr throws the VARIANT is
                // still empty and clearing it frees nothing.
                V_BSTR(&out) = AllocBstr(v);
                V_VT(&out) = VT_BSTR;
            } else if constexpr (std::is_same_v<T, ObjectRef>) {
                // Detach passes the interface's reference to out; a null Object gives VT_DISPATCH
                // with a null pointer.
                V_DISPATCH(&out) = DispatchFromObject(v).Detach();
                V_VT(&out) = VT_DISPATCH;
            } else {
                const SafeArray& array = v.Get();
                // An undimensioned array gives a null SAFEARRAY tagged with VT_ARRAY and the
                // element type.
                V_ARRAY(&out) = ToSafeArray(array);
                V_VT(&out) = VT_ARRAY | static_cast<VARTYPE>(array.ElementType());
            }
        },
        value.Raw());
}

void StoreByRef(const Variant& value, VARIANT& argument) {
    const VARTYPE vt = V_VT(&argument);
    // Arguments passed by value, and references holding a null pointer, are left alone.
    if (!(vt & VT_BYREF) || !V_BYREF(&argument))
        return;
    const VARTYPE target = vt & ~VT_BYREF;
    if (target == VT_VARIANT) {
        // The new value is built completely before the referenced VARIANT is cleared, so a
        // throwing conversion leaves the caller's value as it was.
        OwnedVariant fresh;
        ToVariant(value, *fresh.receive());
        VARIANT* referenced = V_VARIANTREF(&argument);
        VariantClear(referenced);
        *referenced = fresh.release();
        return;
    }
    if (target & VT_ARRAY) {
        if (!value.IsArray())
            Raise(err::TypeMismatch);
        // The array is converted to the reference's element type and then replaces the old array,
        // which is destroyed.
        SAFEARRAY* fresh = ToSafeArray(value.Array(), target & VT_TYPEMASK);
        SAFEARRAY** referenced = V_ARRAYREF(&argument);
        if (*referenced)
            SafeArrayDestroy(*referenced);
        *referenced = fresh;
        return;
    }
    OwnedVariant owned;
    VARIANT* fresh = owned.receive();
    ToVariant(value, *fresh);
    // A value of another type is converted to the referenced one, so an int32_t written into a
    // VT_BSTR reference becomes its text.
    if (V_VT(fresh) != target) {
        const HRESULT hr = VariantChangeType(fresh, fresh, 0, target);
        if (hr == DISP_E_OVERFLOW)
            Raise(err::Overflow);
        if (FAILED(hr))
            Raise(err::TypeMismatch);
    }
    switch (target) {
    case VT_BSTR:
        SysFreeString(*V_BSTRREF(&argument));
        *V_BSTRREF(&argument) = std::exchange(V_BSTR(fresh), nullptr);
        break;
    case VT_DISPATCH:
        if (*V_DISPATCHREF(&argument))
            (*V_DISPATCHREF(&argument))->Release();
        *V_DISPATCHREF(&argument) = std::exchange(V_DISPATCH(fresh), nullptr);
        break;
    case VT_I2:
        *V_I2REF(&argument) = V_I2(fresh);
        break;
    case VT_I4:
        *V_I4REF(&argument) = V_I4(fresh);
        break;
    case VT_R8:
        *V_R8REF(&argument) = V_R8(fresh);
        break;
    case VT_BOOL:
        *V_BOOLREF(&argument) = V_BOOL(fresh);
        break;
    case VT_R4:
        *V_R4REF(&argument) = V_R4(fresh);
        break;
    case VT_UI1:
        *V_UI1REF(&argument) = V_UI1(fresh);
        break;
    // Any other referenced type raises a type mismatch, and the referenced value is left
    // unchanged.
    default:
        Raise(err::TypeMismatch);
    }
}

} // namespace tolvane::com
