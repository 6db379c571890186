#pragma once

#include <concepts>

#include "automation/Object.h"

namespace tolvane::forms {

// Holds an object for the rest of an event whose loops let the host's calls in (a wait for a line, a
// modal form): the host may end the object meanwhile and let go of it. When this is the last reference
// it goes to the message loop, so that the object is never destroyed inside the event that holds it.
class KeepAlive {
public:
    explicit KeepAlive(Object& object) noexcept : mObject(&object) {}
    ~KeepAlive();
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    ObjectRef mObject;
};

// An object whose own code opens modal forms (keypad, keyboard, message box, select feature dialog,
// report) and that its host can end while one of them is open.
template <class T>
concept ModalOwner = std::derived_from<T, Object> && requires(const T& owner) {
    { owner.OwnerLoaded() } -> std::same_as<bool>;
};

// Stands around the code with which an owner opens a modal form and goes on with its answer: the owner
// stays alive until that code has returned (KeepAlive), and the code goes on only while the owner is
// still loaded, that is alive and not ended by its host (terminated or released) while the form was open:
//     const forms::ModalGuard modal(*this);
//     const double value = keypad->GetDouble(prompt);
//     if (!modal.OwnerLoaded())
//         return;
template <ModalOwner Owner> class ModalGuard {
public:
    explicit ModalGuard(Owner& owner) noexcept : mOwner(owner), mAlive(owner) {}

    bool OwnerLoaded() const { return mOwner.OwnerLoaded(); }

private:
    const Owner& mOwner;
    KeepAlive mAlive;
};

} // namespace tolvane::forms
