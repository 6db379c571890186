/*
 * Implements the class object the server registers and the registration that ties it to a class
 * id. CreateInstance builds an instance through the stored create function and asks it for the
 * requested interface. Each registration revokes itself on destruction.
 */
#include "server/ClassFactory.h"

#include <new>
#include <stdexcept>

#include "automation/Error.h"
#include "server/ComErrors.h"

namespace tolvane::com {

HRESULT ClassFactory::QueryInterface(REFIID riid, void** object) {
    return Answer(riid, object, IID_IClassFactory);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Aggregation is refused before anything is created.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Failures of the create function become HRESULTs: out of memory, a run-time error's number
    // through HresultOfError, or E_FAIL for anything else.
    try {
        const ComPtr<IUnknown> instance = mCreate();
        return instance->QueryInterface(riid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const Error& error) {
        return HresultOfError(error.Number());
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    // Without a lock callback the call does nothing but still succeeds.
    if (mLock)
        mLock(lock != FALSE);
    return S_OK;
}

ClassObjectRegistration::ClassObjectRegistration(const CLSID& clsid, IUnknown* classObject, DWORD flags) {
    // REGCLS_MULTIPLEUSE is always added to the caller's flags, so one class object serves every
    // client.
    const HRESULT hr =
        CoRegisterClassObject(clsid, classObject, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE | flags, &mCookie);
    if (FAILED(hr))
        throw std::runtime_error("CoRegisterClassObject failed");
}

ClassObjectRegistration::~ClassObjectRegistration() {
    CoRevokeClassObject(mCookie);
}

} // namespace tolvane::com
