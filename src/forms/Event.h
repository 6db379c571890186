#pragma once

#include <functional>
#include <utility>

namespace tolvane::forms {

// One event of a form or control. A form binds its handler by assignment, usually in its constructor:
//     cmdOK->Click = [this] { OnOK(); };
// Raising an event without a handler does nothing. Arguments the handler may change (KeyAscii, Cancel)
// are passed by reference.
template <class... A> class Event {
public:
    using Handler = std::function<void(A...)>;

    Event() = default;
    Event& operator=(Handler handler) {
        mHandler = std::move(handler);
        return *this;
    }

    explicit operator bool() const noexcept { return static_cast<bool>(mHandler); }

    void operator()(A... args) const {
        if (mHandler) {
            // A copy keeps the handler alive if it rebinds or clears this event while it runs.
            Handler running = mHandler;
            running(std::forward<A>(args)...);
        }
    }

private:
    Handler mHandler;
};

} // namespace tolvane::forms
