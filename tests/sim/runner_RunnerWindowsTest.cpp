#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "forms/Form.h"
#include "sim/runner/RunnerWindows.h"

using namespace tolvane;
using sim::WindowChoice;

namespace {

TEST(RunnerWindowsTest, WindowSystemsAreChosenByTheirNames) {
    const struct {
        const char* name;
        std::optional<WindowChoice> choice;
    } cases[] = {
        {"headless", WindowChoice::Headless},
        {"win32", WindowChoice::Win32},
        {"Win32", std::nullopt},
        {"", std::nullopt},
        {"headless ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sim::WindowChoiceNamed(c.name), c.choice);
    }
}

// Both faces of a run's window system are the one system: what the runner posts through the backend
// runs in the loop that plays the operator's queued actions, before them.
TEST(RunnerWindowsTest, TheBackendAndTheOperatedSystemAreOneLoop) {
    const auto windows = sim::MakeRunnerWindows(WindowChoice::Headless);
    forms::WindowSystemScope scope(windows->System());
    EXPECT_EQ(windows->Operated().ActiveForm(), nullptr);
    int order = 0;
    int posted = 0;
    int action = 0;
    windows->Operated().Enqueue("act", [&](forms::OperatorDriver&) { action = ++order; });
    windows->System().Post([&] { posted = ++order; });
    // The runner's loop: queued actions wait until nothing else is pending.
    while (action == 0) {
        windows->System().DoEvents();
        if (action == 0)
            windows->System().WaitMessage();
    }
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(action, 2);
    EXPECT_EQ(windows->Operated().PerformedActions().size(), 1u);

    forms::Form form("frmShown");
    form.Show();
    EXPECT_EQ(windows->Operated().ActiveForm(), &form);
    form.UnloadForm();
}

#ifndef _WIN32
TEST(RunnerWindowsTest, ABuildWithoutRealWindowsRefusesThem) {
    EXPECT_THROW(sim::MakeRunnerWindows(WindowChoice::Win32), std::runtime_error);
}
#endif

} // namespace
