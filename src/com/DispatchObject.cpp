#include "com/DispatchObject.h"

#include <algorithm>

#include "com/Bstr.h"
#include "com/ComErrors.h"
#include "com/ObjectDispatch.h"
#include "com/VariantConversion.h"

namespace tolvane::com {

namespace {

// A call that is not an assignment goes as method and property get at once, as automation clients
// do, so that the callee decides which of the two the member is.
constexpr WORD kCallFlags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

bool IsPut(InvokeKind kind) {
    return Intersects(kind, InvokeKind::PropertyPut | InvokeKind::PropertyPutRef);
}

} // namespace

DISPID DispatchObject::IdOfName(std::string_view name) {
    const auto cached = std::find_if(
        mIds.begin(), mIds.end(), [&](const auto& entry) { return EqualsIgnoringCase(entry.first, name); });
    if (cached != mIds.end())
        return cached->second;
    Bstr text(name);
    LPOLESTR names[] = {text.get()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = mDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        RaiseHresult(hr, "");
    mIds.emplace_back(std::string(name), id);
    return id;
}

Variant DispatchObject::Invoke(std::string_view name, InvokeKind kind, Args args) {
    const Ref<Object> self(this); // the callee may call back and drop the last other reference
    const DISPID id = IdOfName(name);
    const bool put = IsPut(kind);
    if (put && args.empty())
        Raise(err::ArgumentNotOptional);

    // Values live in `values`; `slots` is the argument list in automation order (last argument first).
    // Arguments go by reference, except a missing one and the value of a property put.
    const size_t count = args.size();
    std::vector<OwnedVariant> values(count);
    std::vector<VARIANTARG> slots(count);
    for (size_t i = 0; i < count; ++i) {
        VARIANT* value = values[i].receive();
        ToVariant(args[i], *value);
        VARIANTARG& slot = slots[count - 1 - i];
        const bool byValue = args[i].IsMissing() || (put && i + 1 == count);
        if (byValue) {
            slot = *value;
        } else {
            VariantInit(&slot);
            V_VT(&slot) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&slot) = value;
        }
    }
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{slots.data(), put ? &putId : nullptr, static_cast<UINT>(count), put ? 1u : 0u};

    const auto call = [&](WORD flags, OwnedVariant& result) {
        EXCEPINFO info{};
        UINT argumentError = 0;
        const HRESULT hr = mDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                             put ? nullptr : result.receive(), &info, &argumentError);
        if (hr == DISP_E_EXCEPTION)
            RaiseExcepInfo(info);
        return hr;
    };
    OwnedVariant result;
    HRESULT hr = S_OK;
    if (put) {
        const bool byReference = Intersects(kind, InvokeKind::PropertyPutRef) && args[count - 1].IsObject();
        hr = call(byReference ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, result);
        if (byReference && hr == DISP_E_MEMBERNOTFOUND && Intersects(kind, InvokeKind::PropertyPut))
            hr = call(DISPATCH_PROPERTYPUT, result);
    } else {
        hr = call(kCallFlags, result);
    }
    if (FAILED(hr))
        RaiseHresult(hr, "");
    for (size_t i = 0; i < count; ++i)
        if (V_VT(&slots[count - 1 - i]) == (VT_BYREF | VT_VARIANT))
            args[i] = FromVariant(values[i].get());
    return FromVariant(result.get());
}

ObjectRef ObjectFromDispatch(IDispatch* dispatch) {
    if (!dispatch)
        return nullptr;
    if (ObjectRef own = ObjectOfDispatch(dispatch))
        return own;
    return ObjectRef(MakeRef<DispatchObject>(ComPtr<IDispatch>(dispatch)));
}

} // namespace tolvane::com
