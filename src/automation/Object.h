#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Variant.h"
#include "platform/Text.h"

namespace tolvane {

// How a member is called; a bit set, as automation callers often ask for method and property get at once.
enum class InvokeKind : uint8_t { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };
constexpr InvokeKind operator|(InvokeKind a, InvokeKind b) {
    return static_cast<InvokeKind>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Intersects(InvokeKind a, InvokeKind b) {
    return (static_cast<uint8_t>(a) & static_cast<uint8_t>(b)) != 0;
}

// Arguments of a late-bound call in call order; every argument is by reference: the callee may change
// an element and the caller reads it back. A property put passes the new value as the last argument.
using Args = std::span<Variant>;

// A late-bound automation object with an intrusive reference count. Objects start with a count of 0;
// the first Ref takes ownership (MakeRef).
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void AddRef() const noexcept { mRefs.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (mRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    uint32_t RefCount() const noexcept { return mRefs.load(std::memory_order_relaxed); }

    // Calls a member by name (case-insensitive). Unknown members raise error 438.
    virtual Variant Invoke(std::string_view name, InvokeKind kind, Args args) = 0;

    // Shorthands with arguments by value, for calls whose arguments the caller does not read back.
    template <class... A> Variant Call(std::string_view name, A&&... args) {
        Variant list[] = {Variant(std::forward<A>(args))..., Variant()};
        return Invoke(name, InvokeKind::Method, Args(list, sizeof...(A)));
    }
    template <class... A> Variant Get(std::string_view name, A&&... args) {
        Variant list[] = {Variant(std::forward<A>(args))..., Variant()};
        return Invoke(name, InvokeKind::PropertyGet, Args(list, sizeof...(A)));
    }
    void Put(std::string_view name, Variant value) {
        Invoke(name,
               value.IsObject() ? InvokeKind::PropertyPutRef | InvokeKind::PropertyPut
                                : InvokeKind::PropertyPut,
               Args(&value, 1));
    }

private:
    mutable std::atomic<uint32_t> mRefs{0};
};

// One member of a native class, declared once in the class's member table. A property put receives the
// value as its last argument. Arguments beyond `minArgs` are optional: a call that leaves them out
// passes Variant::Missing() in their place.
template <class T> struct Member {
    std::string_view name;
    InvokeKind kind;
    int minArgs;
    int maxArgs;
    Variant (*call)(T& self, Args args);
};

// Finds the member by name and kind and calls it with the argument checks of automation: unknown name
// or kind 438, too many arguments 450, a required argument left out 449.
template <class T>
Variant DispatchMember(T& self, std::span<const Member<T>> table, std::string_view name, InvokeKind kind,
                       Args args) {
    for (const Member<T>& m : table) {
        if (!Intersects(m.kind, kind) || !EqualsIgnoringCase(m.name, name))
            continue;
        const int given = static_cast<int>(args.size());
        if (given > m.maxArgs)
            Raise(err::WrongArgumentCount);
        for (int i = 0; i < m.minArgs; ++i)
            if (i >= given || args[i].IsMissing())
                Raise(err::ArgumentNotOptional);
        if (given == m.maxArgs)
            return m.call(self, args);
        std::vector<Variant> padded(args.begin(), args.end());
        padded.resize(m.maxArgs, Variant::Missing());
        Variant result = m.call(self, Args(padded));
        for (int i = 0; i < given; ++i)
            args[i] = std::move(padded[i]);
        return result;
    }
    Raise(err::MemberNotSupported);
}

// Base of native classes: `Derived` declares `static std::span<const Member<Derived>> Members();`.
template <class Derived> class NativeObject : public Object {
public:
    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override {
        return DispatchMember<Derived>(static_cast<Derived&>(*this), Derived::Members(), name, kind, args);
    }
};

} // namespace tolvane
