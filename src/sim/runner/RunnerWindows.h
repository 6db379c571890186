#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "forms/OperatorDriver.h"
#include "forms/WindowSystem.h"

namespace tolvane::sim {

// The window systems a script can run against: the deterministic headless one (every platform) and
// real windows (Windows builds).
enum class WindowChoice { Headless, Win32 };

// "headless" or "win32"; nullopt for any other name.
std::optional<WindowChoice> WindowChoiceNamed(std::string_view name) noexcept;

// The window system of a run, seen as the forms runtime's backend and as the system whose operator the
// script plays.
class RunnerWindows {
public:
    virtual ~RunnerWindows() = default;
    virtual forms::WindowSystem& System() noexcept = 0;
    virtual forms::OperatedSystem& Operated() noexcept = 0;
};

// Throws std::runtime_error when this build has no such window system.
std::unique_ptr<RunnerWindows> MakeRunnerWindows(WindowChoice choice);

} // namespace tolvane::sim
