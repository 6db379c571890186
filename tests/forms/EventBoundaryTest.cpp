// An error that an event handler raises stops at the window system's boundary: the installed handler
// receives it, the process and its message loop carry on. Runs against the headless window system and,
// on Windows, against real windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "forms/Controls.h"
#include "forms/OperatorDriver.h"
#include "forms/OperatorScript.h"
#include "forms/UncaughtError.h"
#include "forms/headless/HeadlessWindowSystem.h"
#ifdef _WIN32
#include "forms/win32/Win32WindowSystem.h"
#endif

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

using Lines = std::vector<std::string>;

[[noreturn]] void Fail(const std::string& what) {
    Raise(err::InvalidPropertyValue, "EventBoundaryTest", what + " failed");
}

class FailingForm : public Form {
public:
    explicit FailingForm(Lines& log) : Form("frmFailing") {
        SetCaption("Failing");
        Move(600, 600, 4800, 2400);
        auto& txtValue = Add<TextBox>("txtValue");
        txtValue.Move(120, 120, 2400, 315);
        auto& cmdFail = Add<CommandButton>("cmdFail");
        cmdFail.SetCaption("Fail");
        cmdFail.Move(120, 600, 1200, 375);
        auto& cmdOK = Add<CommandButton>("cmdOK");
        cmdOK.SetCaption("OK");
        cmdOK.Move(1560, 600, 1200, 375);
        Activate = [&log, this] {
            log.push_back("Activate");
            if (!mActivated) {
                mActivated = true;
                Fail("Activate");
            }
        };
        txtValue.KeyPress = [&log](int16_t& keyAscii) {
            log.push_back("KeyPress " + std::to_string(keyAscii));
            Fail("KeyPress");
        };
        cmdFail.Click = [&log] {
            log.push_back("cmdFail Click");
            Fail("Click");
        };
        cmdOK.Click = [&log, this] {
            log.push_back("cmdOK Click");
            Hide();
        };
    }

private:
    bool mActivated = false;
};

struct System {
    const char* Name;
    std::function<std::unique_ptr<WindowSystem>()> Make;
};

std::vector<System> Systems() {
    std::vector<System> systems{
        {"headless", [] { return std::make_unique<headless::HeadlessWindowSystem>(); }}};
#ifdef _WIN32
    systems.push_back({"win32", [] { return std::make_unique<win32::Win32WindowSystem>(); }});
#endif
    return systems;
}

void PrintTo(const System& system, std::ostream* out) {
    *out << system.Name;
}

class EventBoundary : public ::testing::TestWithParam<System> {
protected:
    std::unique_ptr<WindowSystem> ws = GetParam().Make();
    WindowSystemScope scope{*ws};
    Lines errors;
    UncaughtErrorHandlerScope recording{
        [this](const std::string& description) { errors.push_back(description); }};

    OperatorScript Script() { return dynamic_cast<OperatedSystem&>(*ws).Script(); }
};

TEST_P(EventBoundary, ErrorsOfOperatorInputGoToTheHandlerAndTheModalFormCarriesOn) {
    Lines log;
    auto form = NewForm<FailingForm>(log);
    Script().Type("txtValue", "a").Click("cmdFail").Click("cmdOK");
    form->Show(true);
    EXPECT_THAT(errors, ElementsAre("Activate failed", "KeyPress failed", "Click failed"));
    EXPECT_THAT(log, ElementsAre("Activate", "KeyPress 97", "cmdFail Click", "cmdOK Click"));
    EXPECT_FALSE(form->Visible());
    form->UnloadForm();
}

TEST_P(EventBoundary, ErrorsOfTimersAndPostedTasksGoToTheHandlerAndTheLoopCarriesOn) {
    Lines log;
    auto form = NewForm<FailingForm>(log);
    auto& timer = form->Add<forms::Timer>("tmrPoll");
    int ticks = 0;
    timer.Tick = [&] {
        ++ticks;
        Fail("Tick");
    };
    timer.SetInterval(10);
    form->LoadForm();
    bool laterTaskRan = false;
    ws->Post([] { Fail("Task"); });
    ws->Post([&] { laterTaskRan = true; });
    while (!(laterTaskRan && ticks >= 2)) {
        ws->DoEvents();
        if (!(laterTaskRan && ticks >= 2))
            ws->WaitMessage();
    }
    timer.SetEnabled(false);
    EXPECT_EQ(errors.front(), "Task failed");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Tick failed"), ticks);
    EXPECT_EQ(errors.size(), static_cast<size_t>(ticks) + 1);
    form->UnloadForm();
}

TEST_P(EventBoundary, AFailingHandlerStillLeavesTheErrorOutOfTheLoop) {
    const UncaughtErrorHandlerScope throwing{[this](const std::string& description) {
        errors.push_back(description);
        throw std::runtime_error("the handler cannot show it");
    }};
    Lines log;
    auto form = NewForm<FailingForm>(log);
    Script().Click("cmdFail").Click("cmdOK");
    form->Show(true);
    EXPECT_THAT(errors, Contains("Click failed"));
    EXPECT_THAT(log, Contains("cmdOK Click"));
    form->UnloadForm();
}

INSTANTIATE_TEST_SUITE_P(Systems, EventBoundary, ::testing::ValuesIn(Systems()),
                         [](const ::testing::TestParamInfo<System>& system) {
                             return std::string(system.param.Name);
                         });

} // namespace
