/*
 * Adapts an incoming IDispatch::Invoke to the portable object's Invoke by name. It rejects named
 * arguments other than the single DISPID_PROPERTYPUT that a put requires. It then orders and
 * converts the arguments, calls the object, writes the values back to the argument slots and
 * converts the result. Any exception after this validation becomes DISP_E_EXCEPTION through the
 * shared error policy.
 */
#include "com/DispatchBridge.h"

#include <vector>

#include "com/ComErrors.h"
#include "com/VariantConversion.h"

namespace tolvane::com {

HRESULT InvokeByName(Object& target, std::string_view name, WORD flags, DISPPARAMS* params, VARIANT* result,
                     EXCEPINFO* exception, UINT* argumentError) noexcept {
    const UINT count = params ? params->cArgs : 0;
    const UINT named = params ? params->cNamedArgs : 0;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    // For example, a put with two arguments and one named DISPID_PROPERTYPUT passes, while a
    // method call with any named argument fails.
    if (named > 1 || (named == 1 && (!put || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
        return DISP_E_NONAMEDARGS;
    if (put && named != 1)
        return DISP_E_PARAMNOTOPTIONAL;
    if (result)
        VariantInit(result);

    // Call order: the positional arguments from the last slot down, then the value of a put.
    std::vector<VARIANTARG*> order;
    order.reserve(count);
    // With cArgs 3 and a put, the order is rgvarg[2], then rgvarg[1], then rgvarg[0], the assigned
    // value, last.
    for (UINT slot = count; slot > named; --slot)
        order.push_back(&params->rgvarg[slot - 1]);
    if (put)
        order.push_back(&params->rgvarg[0]);

    try {
        std::vector<Variant> args;
        args.reserve(count);
        for (size_t i = 0; i < order.size(); ++i) {
            try {
                args.push_back(FromVariant(*order[i]));
            } catch (const Error&) {
                if (argumentError)
                    *argumentError = static_cast<UINT>(order[i] - params->rgvarg);
                return DISP_E_TYPEMISMATCH;
            }
        }
        const Ref<Object> self(&target); // a callback may drop the caller's reference meanwhile
        // Only the low four bits, the DISPATCH_ method, get, put and putref flags, pass to the
        // object.
        const Variant value = target.Invoke(name, static_cast<InvokeKind>(flags & 0x0F), Args(args));
        // Write-back happens only after a successful call, so a failing callee leaves the caller's
        // arguments as they were.
        for (size_t i = 0; i < order.size(); ++i)
            StoreByRef(args[i], *order[i]);
        if (result && !put)
            ToVariant(value, *result);
        return S_OK;
    } catch (...) {
        // Clearing here frees any result that was already partly stored, so nothing leaks.
        if (result)
            VariantClear(result);
        return HresultOfCurrentException(name, {.invoke = true, .excepInfo = exception});
    }
}

} // namespace tolvane::com
