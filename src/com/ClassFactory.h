#pragma once

#include <windows.h>

#include <functional>
#include <unknwn.h>

#include "com/ComObject.h"

namespace tolvane::com {

// A class object that makes instances with `create` and reports IClassFactory::LockServer to `lock`.
class ClassFactory final : public ComObject<ClassFactory, IClassFactory> {
public:
    using Creator = std::function<ComPtr<IUnknown>()>;
    using Locker = std::function<void(bool lock)>;

    explicit ClassFactory(Creator create, Locker lock = {})
        : mCreate(std::move(create)), mLock(std::move(lock)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    Creator mCreate;
    Locker mLock;
};

// Registers a class object with the system while the registration lives (CoRegisterClassObject with
// CLSCTX_LOCAL_SERVER and REGCLS_MULTIPLEUSE, `flags` added).
class ClassObjectRegistration {
public:
    ClassObjectRegistration(const CLSID& clsid, IUnknown* classObject, DWORD flags = 0);
    ~ClassObjectRegistration();
    ClassObjectRegistration(const ClassObjectRegistration&) = delete;
    ClassObjectRegistration& operator=(const ClassObjectRegistration&) = delete;

private:
    DWORD mCookie = 0;
};

} // namespace tolvane::com
