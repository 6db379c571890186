/*
 * Turns a window-system name into a WindowChoice and builds the matching RunnerWindows. The Win32
 * backend is compiled in only when _WIN32 is defined; asking for it elsewhere throws rather than
 * falling back to headless.
 */
#include "sim/runner/RunnerWindows.h"

#include <stdexcept>

#include "forms/headless/HeadlessWindowSystem.h"
#ifdef _WIN32
#include "forms/win32/Win32WindowSystem.h"
#endif

namespace tolvane::sim {

namespace {

// Wraps one window-system object that is both a forms::WindowSystem and a forms::OperatedSystem,
// so both accessors hand out the same instance.
template <class Windows> class RunnerWindowsOf final : public RunnerWindows {
public:
    forms::WindowSystem& System() noexcept override { return mWindows; }
    forms::OperatedSystem& Operated() noexcept override { return mWindows; }

private:
    Windows mWindows;
};

} // namespace

// Matching is exact and case-sensitive, so "Headless" or "Win32" yields nullopt.
std::optional<WindowChoice> WindowChoiceNamed(std::string_view name) noexcept {
    if (name == "headless")
        return WindowChoice::Headless;
    if (name == "win32")
        return WindowChoice::Win32;
    return std::nullopt;
}

std::unique_ptr<RunnerWindows> MakeRunnerWindows(WindowChoice choice) {
    switch (choice) {
    case WindowChoice::Headless:
        return std::make_unique<RunnerWindowsOf<forms::headless::HeadlessWindowSystem>>();
    case WindowChoice::Win32:
#ifdef _WIN32
        return std::make_unique<RunnerWindowsOf<forms::win32::Win32WindowSystem>>();
#else
        // Leaves the switch so the throw below reports the missing backend; an enum value outside
        // both cases reaches the throw as well.
        break;
#endif
    }
    throw std::runtime_error("this build has no Win32 window system (it runs only the headless one)");
}

} // namespace tolvane::sim
