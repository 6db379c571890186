/*
 * Keeps one process-wide uncaught-error handler behind a mutex, plus one held RunAborted
 * exception. Deliver copies the handler under the lock and calls it outside the lock, so a handler
 * may install another handler without deadlock. With no handler installed, or when the handler
 * throws, the description goes to standard error.
 */
#include "forms/UncaughtError.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace tolvane::forms {

namespace {

struct Installed {
    std::mutex mutex;
    UncaughtErrorHandler handler;
};

std::exception_ptr& HeldAbort() {
    static std::exception_ptr held;
    return held;
}

Installed& TheHandler() {
    static Installed installed;
    return installed;
}

void WriteToStderr(const std::string& description) noexcept {
    std::fprintf(stderr, "Uncaught error: %s\n", description.c_str());
}

void Deliver(const std::string& description) noexcept {
    UncaughtErrorHandler handler;
    {
        std::lock_guard lock(TheHandler().mutex);
        handler = TheHandler().handler;
    }
    if (!handler) {
        WriteToStderr(description);
        return;
    }
    try {
        handler(description);
    } catch (...) {
        // The handler itself failed (a message box that cannot be shown): the error still must not vanish.
        WriteToStderr(description);
    }
}

} // namespace

UncaughtErrorHandler SetUncaughtErrorHandler(UncaughtErrorHandler handler) {
    std::lock_guard lock(TheHandler().mutex);
    // After the swap, the parameter holds the old handler, which is then returned.
    std::swap(TheHandler().handler, handler);
    return handler;
}

void HandleUncaughtError(const std::exception& error) noexcept {
    try {
        // Building the std::string from what() may throw, for example on allocation. In that case
        // the fixed text below is written instead.
        Deliver(error.what());
    } catch (...) {
        WriteToStderr("(description unavailable)");
    }
}

void HoldAbort(std::exception_ptr abort) noexcept {
    HeldAbort() = std::move(abort);
}

void RaiseHeldAbort() {
    // std::exchange empties the slot before rethrowing, so the abort is raised once and a second
    // call does nothing.
    if (std::exception_ptr abort = std::exchange(HeldAbort(), nullptr))
        std::rethrow_exception(abort);
}

void HandleUncaughtError() noexcept {
    Deliver("Unknown error");
}

} // namespace tolvane::forms
