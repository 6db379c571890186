// An error that an event handler raises stops at the window system's boundary: the installed handler
// receives it, the process and its message loop carry on. Runs against the headless window system and,
// on Windows, against real windows and the base of the program's own windows.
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
#include "forms/win32/WindowBase.h"
#endif

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
        QueryUnload = [&log](int16_t&, int16_t mode) {
            if (mode != unloadmode::CloseBox)
                return;
            log.push_back("QueryUnload");
            Fail("QueryUnload");
        };
    }

private:
    bool mActivated = false;
};

struct System {
    const char* Name;
    std::function<std::unique_ptr<WindowSystem>()> Make;
    // Whether the form's window is still there and shown, beside what the form itself says.
    std::function<bool(WindowSystem&, Form&)> WindowShown;
};

std::vector<System> Systems() {
    std::vector<System> systems{{"headless",
                                 [] { return std::make_unique<headless::HeadlessWindowSystem>(); },
                                 [](WindowSystem&, Form&) { return true; }}};
#ifdef _WIN32
    systems.push_back({"win32", [] { return std::make_unique<win32::Win32WindowSystem>(); },
                       [](WindowSystem& ws, Form& form) {
                           return IsWindowVisible(reinterpret_cast<HWND>(ws.WindowHandle(form))) != FALSE;
                       }});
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

// The close box's delivery fails: the form keeps its window and stays open, and the operator goes on.
TEST_P(EventBoundary, AFailingCloseBoxLeavesTheFormOpenAndUsable) {
    Lines log;
    auto form = NewForm<FailingForm>(log);
    Script()
        .CloseBox()
        .Do("the form is still there",
            [&](OperatorDriver&) {
                if (!form->IsLoaded() || !form->Visible() || !GetParam().WindowShown(*ws, *form))
                    throw std::runtime_error("the failed close box took the form away");
            })
        .Click("cmdOK");
    form->Show(true);
    EXPECT_THAT(errors, ElementsAre("Activate failed", "QueryUnload failed"));
    EXPECT_THAT(log, ElementsAre("Activate", "QueryUnload", "cmdOK Click"));
    EXPECT_TRUE(form->IsLoaded());
    form->UnloadForm();
}

INSTANTIATE_TEST_SUITE_P(Systems, EventBoundary, ::testing::ValuesIn(Systems()),
                         [](const ::testing::TestParamInfo<System>& system) {
                             return std::string(system.param.Name);
                         });

#ifdef _WIN32
// A window of the program's own kind whose answers to `Ask` fail while `failure` is set. The default
// procedure would answer `Ask` with the caption's length, the window answers 7.
class ProbeWindow : public win32::WindowBase<ProbeWindow> {
public:
    static constexpr UINT Ask = WM_GETTEXTLENGTH;
    static constexpr LRESULT Answer = 7;

    explicit ProbeWindow(std::vector<UINT>& seen, HWND parent = HWND_MESSAGE, DWORD style = 0) : mSeen(seen) {
        Create({.style = style, .parent = parent, .caption = L"probe"}, "the probe's window");
    }
    std::function<void()> failure;

private:
    friend class win32::WindowBase<ProbeWindow>;
    static constexpr win32::WindowClass Class{L"TolvaneBoundaryProbe"};
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        mSeen.push_back(message);
        if (message != Ask)
            return DefWindowProcW(Handle(), message, wParam, lParam);
        if (failure)
            failure();
        return Answer;
    }
    std::vector<UINT>& mSeen;
};

class WindowBaseTest : public ::testing::Test {
protected:
    Lines errors;
    UncaughtErrorHandlerScope recording{
        [this](const std::string& description) { errors.push_back(description); }};
    std::vector<UINT> seen;
};

// Whatever a delivery throws, the handler gets its description, the message counts as handled (0, not the
// window's answer nor the default procedure's), and the window answers the next message.
TEST_F(WindowBaseTest, AFailedDeliveryGoesToTheHandlerAndCountsAsHandled) {
    struct Failure {
        const char* kind;
        std::function<void()> raise;
        std::string reported;
    };
    const std::vector<Failure> failures{
        {"run-time error", [] { Raise(err::FileNotFound, "Probe", "The probe failed"); }, "The probe failed"},
        {"other exception", [] { throw std::runtime_error("broken"); }, "broken"},
        {"no exception type", [] { throw 42; }, "Unknown error"},
    };
    ProbeWindow probe(seen);
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.kind);
        errors.clear();
        probe.failure = failure.raise;
        EXPECT_EQ(SendMessageW(probe.Handle(), ProbeWindow::Ask, 0, 0), 0);
        EXPECT_THAT(errors, ElementsAre(failure.reported));
        probe.failure = nullptr;
        EXPECT_EQ(SendMessageW(probe.Handle(), ProbeWindow::Ask, 0, 0), ProbeWindow::Answer);
    }
}

// A stopped script run is no error: it passes the delivery and the next wait raises it.
TEST_F(WindowBaseTest, AStoppedRunPassesToTheNextWait) {
    struct Stop : RunAborted {};
    ProbeWindow probe(seen);
    probe.failure = [] { throw Stop{}; };
    EXPECT_EQ(SendMessageW(probe.Handle(), ProbeWindow::Ask, 0, 0), 0);
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THROW(RaiseHeldAbort(), Stop);
}

// The owner hears nothing while its window is made (it is not whole yet) or destroyed (it is gone).
TEST_F(WindowBaseTest, MessagesReachTheOwnerOnlyWhileItOwnsItsWindow) {
    HWND window = nullptr;
    {
        ProbeWindow probe(seen);
        window = probe.Handle();
        EXPECT_THAT(seen, IsEmpty());
        SendMessageW(window, ProbeWindow::Ask, 0, 0);
        EXPECT_THAT(seen, ElementsAre(ProbeWindow::Ask));
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_THAT(seen, ElementsAre(ProbeWindow::Ask));
}

// A window that cannot be made raises the window system's run-time error with the system's error number.
TEST_F(WindowBaseTest, AWindowThatCannotBeMadeRaisesTheWindowSystemsError) {
    const HWND noWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4321));
    try {
        ProbeWindow probe(seen, noWindow, WS_CHILD);
        ADD_FAILURE() << "a window was made for a parent that does not exist";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), err::InvalidCall);
        EXPECT_EQ(error.Source(), "Win32WindowSystem");
        EXPECT_EQ(error.Description(), "Cannot create the probe's window (error " +
                                           std::to_string(ERROR_INVALID_WINDOW_HANDLE) + ")");
    }
    EXPECT_THAT(seen, IsEmpty());
}
#endif

} // namespace
