#pragma once

#include <windows.h>

#include <unknwn.h>
#include <utility>
#include <wrl/client.h>

namespace tolvane::com {

using Microsoft::WRL::ComPtr;

// The reference count of a COM object implemented here. Objects are only made by MakeCom, so a ComPtr
// owns each one from birth and the last Release destroys it; everything lives on one apartment thread.
template <class Derived, class Interface> class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return ++mRefs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --mRefs;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    // QueryInterface for IUnknown and the interfaces the derived class passes as `supported`.
    template <class... Iids> HRESULT Answer(REFIID riid, void** object, const Iids&... supported) {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || ((riid == supported) || ...)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    ULONG mRefs = 0;
};

template <class T, class... A> ComPtr<T> MakeCom(A&&... args) {
    return ComPtr<T>(new T(std::forward<A>(args)...));
}

} // namespace tolvane::com
