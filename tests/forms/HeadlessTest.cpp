/*
 * Tests the headless window system. Its virtual clock drives timers, and a modal loop jumps the
 * clock to the next due timer instead of waiting. A wait with nothing that can arrive raises
 * instead of blocking. Posted tasks run before queued operator actions, and text is measured with
 * a fixed metric. `TimerForm` records each tick's time through the `now` function the tests set,
 * and the fixture makes `ws` the current window system for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/OperatorScript.h"
#include "forms/headless/TextMetric.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TimerForm : public Form {
public:
    TimerForm() : Form("frmTimer"), tmrPoll(Add<Timer>("tmrPoll")), cmdOK(Add<CommandButton>("cmdOK")) {
        tmrPoll.SetInterval(250);
        // Without `now` set, a tick records 0, so tests that check times must set it first.
        tmrPoll.Tick = [this] { ticks.push_back(now ? now() : 0); };
        cmdOK.Click = [this] { Hide(); };
    }
    Timer& tmrPoll;
    CommandButton& cmdOK;
    std::vector<int64_t> ticks;
    std::function<int64_t()> now;
};

class HeadlessTest : public ::testing::Test {
protected:
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
};

TEST_F(HeadlessTest, TimersRunOnVirtualTimeOnlyWhileTheFormIsLoaded) {
    auto form = NewForm<TimerForm>();
    form->now = [this] { return ws.Now(); };
    // Timers of a form that is not loaded do not run, so a second of virtual time passes without a
    // tick.
    ws.Advance(1000);
    EXPECT_TRUE(form->ticks.empty()); // not loaded yet
    // Loaded at time 1000 with interval 250, the timer's first tick is due at 1250.
    form->LoadForm();
    ws.Advance(1000);
    EXPECT_THAT(form->ticks, ElementsAre(1250, 1500, 1750, 2000));
    form->tmrPoll.SetEnabled(false);
    ws.Advance(1000);
    form->tmrPoll.SetEnabled(true);
    // Re-enabled at 3000 with interval 400, the ticks come at 3400 and 3800 within the 900
    // advanced, so counting restarts when the timer is enabled.
    form->tmrPoll.SetInterval(400);
    ws.Advance(900);
    EXPECT_THAT(form->ticks, ElementsAre(1250, 1500, 1750, 2000, 3400, 3800));
    form->UnloadForm();
    EXPECT_FALSE(form->tmrPoll.Running());
    ws.Advance(1000);
    EXPECT_EQ(form->ticks.size(), 6u);
}

TEST_F(HeadlessTest, AModalLoopWaitsForTimersByAdvancingTheClockAtOnce) {
    auto form = NewForm<TimerForm>();
    form->now = [this] { return ws.Now(); };
    // The third tick hides the form, which ends the modal loop; the clock is left at 750 because
    // it only moves to the next due tick.
    form->tmrPoll.Tick = [&] {
        form->ticks.push_back(ws.Now());
        if (form->ticks.size() == 3)
            form->Hide();
    };
    form->Show(true);
    EXPECT_THAT(form->ticks, ElementsAre(250, 500, 750));
    EXPECT_EQ(ws.Now(), 750);
}

TEST_F(HeadlessTest, WaitingWithNothingPendingRaisesInsteadOfHanging) {
    auto form = NewForm<TimerForm>();
    // With the timer disabled and no script or posted task, nothing can ever end the modal loop.
    form->tmrPoll.SetEnabled(false);
    try {
        form->Show(true);
        ADD_FAILURE() << "the modal loop returned without anything to end it";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::InvalidCall);
        EXPECT_THAT(e.Description(), HasSubstr("waits for a message that can never arrive"));
    }
    // A depth of 0 shows the failed modal loop unwound fully.
    EXPECT_EQ(ws.ModalDepth(), 0);
    try {
        ws.WaitMessage();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_THAT(e.Description(), HasSubstr("never arrive"));
    }
}

TEST_F(HeadlessTest, TimersAloneCountAsHopelessAfterTheIdleLimit) {
    // Here the enabled 250 timer keeps the loop alive, so only the idle limit of 10,000 lets the
    // loop give up.
    ws.SetIdleTimeLimit(10'000);
    auto form = NewForm<TimerForm>();
    try {
        form->Show(true);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_THAT(e.Description(), HasSubstr("only timers"));
    }
    EXPECT_LE(ws.Now(), 10'000);
}

TEST_F(HeadlessTest, WaitMessageReturnsForPendingWorkWithoutRunningIt) {
    std::vector<std::string> ran;
    // The inner `Post` happens only while "first" runs, which shows what one `DoEvents` round
    // takes.
    ws.Post([&] {
        ran.push_back("first");
        ws.Post([&] { ran.push_back("posted by first"); });
    });
    ws.WaitMessage();
    EXPECT_TRUE(ran.empty());
    ws.DoEvents();
    EXPECT_THAT(ran, ElementsAre("first")); // a task posted while running waits for the next round
    ws.DoEvents();
    EXPECT_THAT(ran, ElementsAre("first", "posted by first"));
}

TEST_F(HeadlessTest, PostedTasksRunBeforeQueuedOperatorActions) {
    auto form = NewForm<TimerForm>();
    form->tmrPoll.SetEnabled(false);
    std::vector<std::string> order;
    form->cmdOK.Click = [&] {
        order.push_back("click");
        form->Hide();
    };
    ws.Script().Click("cmdOK");
    // The task is posted during Activate, after the click was queued, yet it runs first.
    form->Activate = [&] { ws.Post([&] { order.push_back("host completes"); }); };
    form->Show(true);
    EXPECT_THAT(order, ElementsAre("host completes", "click"));
    EXPECT_THAT(ws.PerformedActions(), ElementsAre("click cmdOK"));
}

TEST_F(HeadlessTest, AStoppedTimerDoesNotFireEvenWhenAlreadyDue) {
    int first = 0;
    int second = 0;
    uint32_t secondId = 0;
    // Both timers are due at 100, and this test relies on the first one firing before the second;
    // the second is already due when it is stopped and still never fires.
    ws.StartTimer(100, [&] {
        ++first;
        ws.StopTimer(secondId);
    });
    secondId = ws.StartTimer(100, [&] { ++second; });
    ws.Advance(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(HeadlessTest, TextMetricIsFixedAndWrapsAtWords) {
    const Font font{"Any", 10, false, false, false};
    const Font bold{"Any", 10, true, false, false};
    EXPECT_EQ(ws.MeasureText(font, "abcd").Width, 4 * 120);
    EXPECT_EQ(ws.MeasureText(font, "abcd").Height, 240);
    EXPECT_EQ(ws.MeasureText(bold, "ab").Width, 2 * 132);
    EXPECT_EQ(ws.MeasureText(font, "ab\r\nabcdef").Width, 6 * 120);
    EXPECT_EQ(ws.MeasureText(font, "ab\r\nabcdef").Height, 480);
    struct Case {
        const char* text;
        int32_t widthChars;
        int32_t lines;
    };
    // "one two three" fits on one line at 13 characters. At 12 or 7 it breaks into "one two" and
    // "three", and at 3 each word takes its own line. A word longer than the width stays whole on
    // one line, and a bare "\n" breaks the line too.
    for (const Case& c :
         {Case{"one two three", 13, 1}, Case{"one two three", 12, 2}, Case{"one two three", 7, 2},
          Case{"one two three", 3, 3}, Case{"unbreakableword", 4, 1}, Case{"a\nb c", 10, 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ws.WrappedTextHeight(font, c.text, c.widthChars * 120), c.lines * 240);
    }
}

TEST_F(HeadlessTest, ClientSizeIsTheOuterSizeLessTheFrame) {
    auto form = NewForm<TimerForm>();
    form->Move(0, 0, 6000, 4000);
    const TextExtent frame = ws.NonClientSize(*form);
    EXPECT_EQ(form->ScaleWidth(), 6000 - frame.Width);
    EXPECT_EQ(form->ScaleHeight(), 4000 - frame.Height);
    form->SetScaleHeight(3000);
    EXPECT_EQ(form->Height(), 3000 + frame.Height);
    // Without a border the client width equals the outer 6000, so the non-client width is zero.
    form->SetBorderStyle(border::None);
    EXPECT_EQ(form->ScaleWidth(), 6000);
}

} // namespace
