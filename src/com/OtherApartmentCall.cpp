/*
 * Marshals an IDispatch to a new worker thread, which enters its own apartment and runs a callback
 * on the unmarshalled object. Meanwhile the calling thread pumps the window system's messages
 * until the worker signals that it is done. An exception from the worker is carried back and
 * rethrown on the caller.
 */
#include "com/OtherApartmentCall.h"

#include <atomic>
#include <exception>
#include <thread>

#include "com/Apartment.h"
#include "com/ComErrors.h"
#include "com/DispatchObject.h"
#include "forms/WindowSystem.h"

namespace tolvane::com {

void CallFromOtherApartment(IDispatch* target, const std::function<void(ObjectRef target)>& body) {
    IStream* stream = nullptr;
    ThrowIfFailed(CoMarshalInterThreadInterfaceInStream(IID_IDispatch, target, &stream),
                  "the object cannot be marshalled to another apartment");
    const DWORD caller = GetCurrentThreadId();
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        try {
            const Apartment apartment;
            ComPtr<IDispatch> unmarshalled;
            ThrowIfFailed(CoGetInterfaceAndReleaseStream(stream, IID_PPV_ARGS(&unmarshalled)),
                          "the object cannot be unmarshalled");
            body(ObjectRef(MakeRef<DispatchObject>(std::move(unmarshalled))));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // The empty thread message wakes the caller's message loop so that WaitUntil checks done
        // again.
        PostThreadMessageW(caller, WM_NULL, 0, 0);
    });
    forms::CurrentWindowSystem().WaitUntil([&done] { return done.load(); });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tolvane::com
