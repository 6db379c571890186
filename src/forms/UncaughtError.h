#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace tolvane::forms {

// No error escapes into the window system: every event dispatch (window procedures, timers, posted
// tasks, headless deliveries) catches at its boundary and hands the error to the installed handler.
// The program installs one that shows the error to the operator; tests install one that fails the test.
using UncaughtErrorHandler = std::function<void(const std::string& description)>;

// Installs `handler` (empty: the default, which writes the error to standard error) and returns the
// one installed before.
UncaughtErrorHandler SetUncaughtErrorHandler(UncaughtErrorHandler handler);

// What ends a scripted run (an operator script that cannot go on) is no error of the program: it passes
// every event boundary. A boundary holds it, and the message loop it returns to raises it again, until it
// leaves the outermost loop for whoever runs the script. Neither a std::exception nor an automation error,
// so that no trap of the program catches it on its way.
class RunAborted {
public:
    virtual ~RunAborted() = default;
};

// Holds a RunAborted caught at a boundary; RaiseHeldAbort raises it (once) and does nothing when none
// is held.
void HoldAbort(std::exception_ptr abort) noexcept;
void RaiseHeldAbort();

// Passes the error's description to the handler. Never throws: a handler that throws falls back to
// standard error.
void HandleUncaughtError(const std::exception& error) noexcept;
// For an error that is no std::exception (catch (...)).
void HandleUncaughtError() noexcept;

// Runs `action` at an event boundary and returns its result: any error it raises goes to the handler,
// and the result is then `fallback` (a window procedure's result).
template <class Result, class Action> Result RunGuarded(Action&& action, Result fallback) noexcept {
    try {
        return std::forward<Action>(action)();
    } catch (const RunAborted&) {
        HoldAbort(std::current_exception());
    } catch (const std::exception& error) {
        HandleUncaughtError(error);
    } catch (...) {
        HandleUncaughtError();
    }
    return fallback;
}

// The same for an action without a result.
template <class Action> void RunGuarded(Action&& action) noexcept {
    RunGuarded(
        [&action] {
            std::forward<Action>(action)();
            return true;
        },
        false);
}

// Installs a handler for the lifetime of the scope and restores the previous one.
class UncaughtErrorHandlerScope {
public:
    explicit UncaughtErrorHandlerScope(UncaughtErrorHandler handler)
        : mPrevious(SetUncaughtErrorHandler(std::move(handler))) {}
    ~UncaughtErrorHandlerScope() { SetUncaughtErrorHandler(std::move(mPrevious)); }
    UncaughtErrorHandlerScope(const UncaughtErrorHandlerScope&) = delete;
    UncaughtErrorHandlerScope& operator=(const UncaughtErrorHandlerScope&) = delete;

private:
    UncaughtErrorHandler mPrevious;
};

} // namespace tolvane::forms
