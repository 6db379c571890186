/*
 * Implements a class object whose CreateInstance builds an instance with the stored creator and
 * hands the caller the interface it asks for. It also provides a scoped registration of such an
 * object with COM. Every failure in creating or locking becomes an HRESULT, so no exception leaves
 * a COM method.
 */
#include "com/ClassFactory.h"

#include "com/ComErrors.h"

namespace tolvane::com {

namespace {
constexpr const char* Source = "IClassFactory";
} // namespace

HRESULT ClassFactory::QueryInterface(REFIID riid, void** object) {
    return Answer(riid, object, IID_IClassFactory);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    try {
        // The reference held by instance is released on return either way. When QueryInterface
        // succeeds, the caller's pointer holds its own reference.
        const ComPtr<IUnknown> instance = mCreate();
        return instance->QueryInterface(riid, object);
    } catch (...) {
        return HresultOfCurrentException(Source);
    }
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    try {
        if (mLock)
            mLock(lock != FALSE);
        return S_OK;
    } catch (...) {
        return HresultOfCurrentException(Source);
    }
}

ClassObjectRegistration::ClassObjectRegistration(const CLSID& clsid, IUnknown* classObject, DWORD flags) {
    ThrowIfFailed(
        CoRegisterClassObject(clsid, classObject, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE | flags, &mCookie),
        "the class object cannot be registered");
}

ClassObjectRegistration::~ClassObjectRegistration() {
    // The constructor throws when registration fails, so the destructor only ever revokes a cookie
    // that COM issued.
    CoRevokeClassObject(mCookie);
}

} // namespace tolvane::com
