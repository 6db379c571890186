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

// Passes the error's description to the handler. Never throws: a handler that throws falls back to
// standard error.
void HandleUncaughtError(const std::exception& error) noexcept;
// For an error that is no std::exception (catch (...)).
void HandleUncaughtError() noexcept;

// Runs `action` at an event boundary: any error it raises goes to the handler.
template <class Action> void RunGuarded(Action&& action) noexcept {
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& error) {
        HandleUncaughtError(error);
    } catch (...) {
        HandleUncaughtError();
    }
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
