#pragma once

#include <concepts>
#include <type_traits>

#include "automation/Object.h"

namespace tolvane {

// A strong reference to one of the product's own objects, seen through one of its roles: the object
// is kept alive by its reference count, the calls go through the role's C++ interface. Using an empty
// reference raises run-time error 91, as for an object variable that is Nothing.
template <class Role> class RoleRef {
public:
    RoleRef() noexcept = default;
    RoleRef(std::nullptr_t) noexcept {}
    template <class T>
    requires std::derived_from<T, Object> && std::derived_from<T, Role> RoleRef(T* object)
    noexcept : mObject(object), mRole(object) {}
    template <class T>
    requires std::derived_from<T, Object> && std::derived_from<T, Role> RoleRef(const Ref<T>& object)
    noexcept : RoleRef(object.Get()) {}

    Role* Get() const noexcept { return mRole; }
    Role* operator->() const {
        if (!mRole)
            Raise(err::ObjectNotSet);
        return mRole;
    }
    Role& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return mRole != nullptr; }

    void Reset() noexcept {
        mRole = nullptr;
        mObject.Reset();
    }

    friend bool operator==(const RoleRef& a, const RoleRef& b) noexcept { return a.mRole == b.mRole; }

private:
    ObjectRef mObject;
    Role* mRole = nullptr;
};

} // namespace tolvane
