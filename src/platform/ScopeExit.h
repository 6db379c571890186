#pragma once

#include <utility>

namespace tolvane {

// Runs an action when the scope ends, however it ends (return or error):
//     const ScopeExit pop([&] { mModal.pop_back(); });
// The action must not throw.
template <class Action> class ScopeExit {
public:
    explicit ScopeExit(Action action) noexcept : mAction(std::move(action)) {}
    ~ScopeExit() { mAction(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action mAction;
};

} // namespace tolvane
