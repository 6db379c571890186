/*
 * Holds an intrusive counted reference: each non-null pointer it stores gets one AddRef, and one
 * Release when it is reset, replaced or destroyed. Copies share the object, while moves hand the
 * pointer over without touching the count.
 */
#pragma once

#include <cstddef>
#include <utility>

#include "automation/Error.h"

namespace tolvane {

// Intrusive strong reference to a reference-counted object (AddRef/Release). Dereferencing an empty
// reference raises run-time error 91, as using an object variable that is Nothing does.
template <class T> class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : mPtr(p) {
        if (mPtr)
            mPtr->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.mPtr) {}
    Ref(Ref&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
    template <class U> Ref(const Ref<U>& other) noexcept : Ref(other.Get()) {}
    ~Ref() { Reset(); }

    // The argument is taken by value, so the copy has already added its reference. The swap gives
    // the old pointer to the parameter, whose destructor releases it, and this also makes
    // self-assignment harmless.
    Ref& operator=(Ref other) noexcept {
        std::swap(mPtr, other.mPtr);
        return *this;
    }

    void Reset() noexcept {
        if (T* p = std::exchange(mPtr, nullptr))
            p->Release();
    }

    T* Get() const noexcept { return mPtr; }
    T* operator->() const {
        if (!mPtr)
            Raise(err::ObjectNotSet);
        return mPtr;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return mPtr != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.mPtr == b.mPtr; }

private:
    T* mPtr = nullptr;
};

template <class T, class... A> Ref<T> MakeRef(A&&... args) {
    return Ref<T>(new T(std::forward<A>(args)...));
}

} // namespace tolvane
