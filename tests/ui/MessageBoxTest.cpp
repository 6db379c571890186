/*
 * Tests the message box by queuing operator steps before each ShowMessage or frmMessageBox call.
 * That call opens the box and plays the script against it, and Inspect records what the box shows
 * before its answer step acts. The cases cover the button sets chosen by the low option bits, the
 * default button, Escape, icons, sizing to the text and the screen, button placement, touch sizing
 * through modMessageBox::gbTouch, the message observer that reports each title and text shown, and
 * the timer that keeps messages flowing while the box waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestServices.h"
#include "forms/OperatorScript.h"
#include "forms/TextFit.h"
#include "forms/UncaughtError.h"
#include "ui/MessageBox.h"
#include "ui/frmMessageBox.h"

using namespace tolvane;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class MessageBoxTest : public test::UiTest {
protected:
    // gbTouch and the message observer are process-wide, so each test's changes are undone here to
    // keep them out of later tests.
    ~MessageBoxTest() override {
        modMessageBox::gbTouch = false;
        modMessageBox::SetMessageObserver({});
    }

    // A step left over means a box closed before the operator did all the test planned on it.
    void TearDown() override {
        EXPECT_EQ(ws.PendingActions(), 0u) << "the operator script was not played to the end";
    }

    // What the operator sees on the open box.
    struct Seen {
        // Holds one entry per button, in index order from 1.
        std::vector<std::string> captions;
        std::vector<std::string> tags;
        std::string defaultButton;
        std::string cancelButton;
        bool iconVisible = false;
        std::string picture;
        bool topmost = false;
        bool controlBox = true;
        // The geometry of the box, in twips.
        int32_t width = 0, height = 0, left = 0, top = 0;
        int32_t labelLeft = 0, labelWidth = 0, labelHeight = 0;
        int32_t buttonWidth = 0, buttonHeight = 0;
        double labelFont = 0;
        std::vector<int32_t> buttonLefts, buttonTops;
    };

    // Records the box when it opens, then lets `answer` act on it.
    void Inspect(Seen& seen, std::function<void(forms::OperatorDriver&)> answer) {
        // The step captures seen by reference and runs during the ShowMessage that follows, while
        // the test's Seen is still alive. It captures this for ws.IsTopmost.
        ws.Script().Do("inspect", [this, &seen](forms::OperatorDriver& driver) {
            auto& box = dynamic_cast<frmMessageBox&>(driver.ActiveForm());
            for (int16_t i = 1; i <= box.ButtonCount(); ++i) {
                forms::CommandButton& b = box.cmdButton(i);
                seen.captions.push_back(b.Caption());
                seen.tags.push_back(b.Tag());
                seen.buttonLefts.push_back(b.Left());
                seen.buttonTops.push_back(b.Top());
                // Width and height keep the last button's values, since the tests expect every
                // button to share them.
                seen.buttonWidth = b.Width();
                seen.buttonHeight = b.Height();
            }
            seen.defaultButton = box.DefaultButton() ? box.DefaultButton()->Caption() : "";
            seen.cancelButton = box.CancelButton() ? box.CancelButton()->Caption() : "";
            seen.iconVisible = box.imgIcon.Visible();
            seen.picture = box.imgIcon.Picture();
            seen.topmost = ws.IsTopmost(box);
            seen.controlBox = box.ControlBox();
            seen.width = box.Width();
            seen.height = box.Height();
            seen.left = box.Left();
            seen.top = box.Top();
            seen.labelLeft = box.lblMessage.Left();
            seen.labelWidth = box.lblMessage.Width();
            seen.labelHeight = box.lblMessage.Height();
            seen.labelFont = box.lblMessage.Font().Size;
        });
        // The answer is queued as a separate step, so it runs only after the box has been
        // recorded.
        ws.Script().Do("answer", std::move(answer));
    }
};

// The low option value picks the button set, and each button's return code is held in its Tag. 0
// gives OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No and 5 Retry/Cancel, while
// 6 and 15 show a single OK. Only sets that contain Cancel have a cancel button.
TEST_F(MessageBoxTest, ButtonSetsCaptionsCodesAndCancelButton) {
    struct Case {
        int16_t options;
        std::vector<std::string> captions;
        std::vector<std::string> tags;
        std::string cancel;
    };
    const Case cases[] = {
        {0, {"OK"}, {"1"}, ""},
        {1, {"OK", "Cancel"}, {"1", "2"}, "Cancel"},
        {2, {"Abort", "Retry", "Ignore"}, {"3", "4", "5"}, ""},
        {3, {"Yes", "No", "Cancel"}, {"6", "7", "2"}, "Cancel"},
        {4, {"Yes", "No"}, {"6", "7"}, ""},
        {5, {"Retry", "Cancel"}, {"4", "2"}, "Cancel"},
        {6, {"OK"}, {"1"}, ""},
        {15, {"OK"}, {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Each button of the set is pressed in its own box, and the returned code must equal that
        // button's tag.
        for (size_t pressed = 0; pressed < c.tags.size(); ++pressed) {
            Seen seen;
            const std::string address = "cmdButton(" + std::to_string(pressed + 1) + ")";
            Inspect(seen, [address](forms::OperatorDriver& driver) { driver.Click(address); });
            const int16_t code = modMessageBox::ShowMessage("Text", c.options, std::string("Title"));
            EXPECT_THAT(seen.captions, ElementsAreArray(c.captions));
            EXPECT_THAT(seen.tags, ElementsAreArray(c.tags));
            EXPECT_EQ(seen.cancelButton, c.cancel);
            EXPECT_EQ(std::to_string(code), c.tags[pressed]);
            EXPECT_FALSE(seen.controlBox);
            EXPECT_TRUE(seen.topmost);
        }
    }
    EXPECT_EQ(ws.FindForm("frmMessageBox"), nullptr) << "the box is unloaded after its answer";
}

// Adding 256 makes the second button the default, and 512 the third. Where the set has fewer
// buttons than that, the first stays the default, and 768 also gives the first. Icon bits such as
// 32 leave this choice alone.
TEST_F(MessageBoxTest, DefaultButtonIsBoundedByTheButtonCount) {
    struct Case {
        int16_t options;
        std::string defaultButton;
    };
    const Case cases[] = {
        {0, "OK"},           {0 + 256, "OK"}, {0 + 512, "OK"},    {1 + 256, "Cancel"},  {1 + 512, "OK"},
        {3 + 512, "Cancel"}, {3 + 256, "No"}, {2 + 768, "Abort"}, {4 + 256 + 32, "No"}, {2 + 512, "Ignore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Seen seen;
        // Enter presses the default button, which has the focus.
        Inspect(seen, [](forms::OperatorDriver& driver) { driver.Press("Enter"); });
        const int16_t code = modMessageBox::ShowMessage("Text", c.options, std::string("Title"));
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        // The returned code must be the tag at the default button's position.
        const auto at = std::find(seen.captions.begin(), seen.captions.end(), c.defaultButton);
        ASSERT_NE(at, seen.captions.end());
        EXPECT_EQ(std::to_string(code), seen.tags[static_cast<size_t>(at - seen.captions.begin())]);
    }
}

// Escape is bound only to a button whose code is 2.
TEST_F(MessageBoxTest, EscapeAnswersOnlyWhereAButtonReturnsTwo) {
    // Yes/No with No default and the question picture: Escape leaves the box open.
    Seen seen;
    Inspect(seen, [](forms::OperatorDriver& driver) {
        driver.Press("Escape");
        EXPECT_EQ(driver.ActiveForm().Name(), "frmMessageBox") << "Escape closed a box without cancel";
        driver.Click("cmdButton(1)");
    });
    // 4 + 256 + 32 selects Yes/No with the second button as default and the question picture, and
    // Yes returns 6.
    EXPECT_EQ(modMessageBox::ShowMessage("Overwrite?", 4 + 256 + 32, std::string("Report")), 6);
    EXPECT_EQ(seen.defaultButton, "No");
    EXPECT_TRUE(seen.iconVisible);
    EXPECT_EQ(seen.picture, "Question");

    // Sets 1, 3 and 5 each contain Cancel, so Escape returns 2 for each of them.
    for (int16_t options : {1, 3, 5}) {
        SCOPED_TRACE(options);
        ws.Script().Press("Escape");
        EXPECT_EQ(modMessageBox::ShowMessage("Text", options, std::string("T")), 2);
    }
}

// The values 16, 32, 48 and 64 each choose one picture. 0 and other combinations such as 80 and
// 240 show no icon.
TEST_F(MessageBoxTest, IconsByOptions) {
    const struct {
        int16_t options;
        const char* picture;
    } cases[] = {{16, "Critical"}, {32, "Question"}, {48, "Exclamation"}, {64, "Information"}, {0, ""},
                 {80, ""},         {240, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Seen seen;
        Inspect(seen, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
        modMessageBox::ShowMessage("Text", c.options, std::string("T"));
        EXPECT_EQ(seen.iconVisible, *c.picture != '\0');
        EXPECT_EQ(seen.picture, c.picture);
        // With an icon the text starts right of it.
        EXPECT_EQ(seen.labelLeft, *c.picture ? 180 + 510 + 150 : 150);
    }
}

// The box is as wide as the largest of 3700, the button row and the text, capped at the screen
// width less 3000. The label fills the inner width and wraps long text onto more lines.
TEST_F(MessageBoxTest, SizeToTextKeepsTheButtonRowAndTheScreenLimit) {
    Seen shortBox;
    Inspect(shortBox, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
    modMessageBox::ShowMessage("Done", 0, std::string("T"));
    // One button needs 1575 twips, less than the least width of 3700: the label takes 3700 - 300.
    EXPECT_EQ(shortBox.labelWidth, 3400);
    EXPECT_EQ(shortBox.width, 3700);
    EXPECT_GE(shortBox.height, 1080);

    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "measurement ";
    const int32_t screenWidth = 1024 * 15;
    Seen longBox;
    Inspect(longBox, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
    modMessageBox::ShowMessage(longText, 16, std::string("T"));
    // The label fills the width up to the screen width less 3000 and its margins, and wraps.
    EXPECT_EQ(longBox.labelLeft + longBox.labelWidth + 150, screenWidth - 3000);
    // With the icon the label starts at 840, so 15360 - 3000 - 150 - 840 = 11370.
    EXPECT_EQ(longBox.labelWidth, 11370);
    // 15360 - 3000 = 12360.
    EXPECT_EQ(longBox.width, 12360);
    EXPECT_GT(longBox.labelHeight, shortBox.labelHeight);
    // Centred on the screen.
    EXPECT_EQ(longBox.left, 1500);
    EXPECT_EQ(longBox.top, (768 * 15 - longBox.height) / 2);
}

// In the three-button set the buttons are placed in set order, the last one 150 from the right
// edge and each 150 apart. They share one top, which is 450 plus the button height above the
// bottom.
TEST_F(MessageBoxTest, ArrangeButtonsRightAlignedInSetOrder) {
    Seen seen;
    Inspect(seen, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
    modMessageBox::ShowMessage("Text", 3, std::string("T"));
    ASSERT_EQ(seen.buttonLefts.size(), 3u);
    EXPECT_EQ(seen.buttonLefts[2], seen.width - seen.buttonWidth - 150);
    EXPECT_EQ(seen.buttonLefts[1], seen.buttonLefts[2] - (seen.buttonWidth + 150));
    EXPECT_EQ(seen.buttonLefts[0], seen.buttonLefts[1] - (seen.buttonWidth + 150));
    for (int32_t top : seen.buttonTops)
        EXPECT_EQ(top, seen.height - seen.buttonHeight - 450);
    EXPECT_EQ(seen.buttonWidth, 1275);
    EXPECT_EQ(seen.buttonHeight, 345);
}

// gbTouch switches the buttons to 1320 by 864 twips and the label font to 12 point. Two touch
// boxes in a row both get the touch sizes.
TEST_F(MessageBoxTest, TouchSizingFollowsTheProcessFlag) {
    Seen desk;
    Inspect(desk, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
    modMessageBox::ShowMessage("Text", 1, std::string("T"));
    EXPECT_EQ(desk.buttonWidth, 1275);
    EXPECT_EQ(desk.labelFont, 8.25);

    modMessageBox::gbTouch = true;
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        Seen touch;
        Inspect(touch, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
        modMessageBox::ShowMessage("Text", 1, std::string("T"));
        EXPECT_EQ(touch.buttonWidth, 1320);
        EXPECT_EQ(touch.buttonHeight, 864);
        EXPECT_EQ(touch.labelFont, 12);
        EXPECT_EQ(touch.buttonTops[0], touch.height - 864 - 450);
    }

    // The box's own Display and YesNo never ask for touch sizing.
    Seen display;
    Inspect(display, [](forms::OperatorDriver& driver) { driver.Click("cmdButton(1)"); });
    // Display sizes its box for the desk, even while gbTouch is still true.
    forms::NewForm<frmMessageBox>()->Display("Text", "T");
    EXPECT_EQ(display.buttonWidth, 1275);
}

// For each language, size and button set, every caption fits its button, every button matches the
// first one's width, and the last button stays inside the box.
TEST_F(MessageBoxTest, EveryButtonHoldsItsCaptionInEachLanguageAtEachSize) {
    for (int32_t language : {1033, 1031}) {
        // Switches the text language for the boxes that follow.
        modStringRes::SetResLanguage(language);
        for (bool touch : {false, true}) {
            modMessageBox::gbTouch = touch;
            for (int16_t set = 0; set <= 5; ++set) {
                SCOPED_TRACE(std::to_string(language) + (touch ? " touch, set " : " desk, set ") +
                             std::to_string(set));
                // The look step sets width, and the test reads it after ShowMessage returns.
                int32_t width = 0;
                ws.Script().Do("look", [&width](forms::OperatorDriver& driver) {
                    auto& box = dynamic_cast<frmMessageBox&>(driver.ActiveForm());
                    width = box.cmdButton(1).Width();
                    for (int16_t i = 1; i <= box.ButtonCount(); ++i) {
                        EXPECT_TRUE(forms::TextFits(box.cmdButton(i))) << box.cmdButton(i).Caption();
                        EXPECT_EQ(box.cmdButton(i).Width(), width);
                    }
                    EXPECT_LE(box.cmdButton(box.ButtonCount()).Left() + width, box.ScaleWidth());
                });
                ws.Script().Click("cmdButton(1)");
                modMessageBox::ShowMessage("Text", set, std::string("T"));
                // The sizes of the product where the captions fit.
                if (language == 1033) {
                    // Only the English widths are pinned, while for 1031 the test checks only the
                    // fit and the equal widths.
                    EXPECT_EQ(width, touch ? 1320 : 1275);
                }
            }
        }
    }
}

TEST_F(MessageBoxTest, BoxStillShowsWithoutTheHostsContextServer) {
    // With the host's context server unregistered, the box still opens, and the second Yes/No
    // button returns 7.
    UnregisterClassFactory(host::progid::ContextServer);
    ws.Script().Click("cmdButton(2)");
    EXPECT_EQ(modMessageBox::ShowMessage("Text", 4, std::string("T")), 7);
}

TEST_F(MessageBoxTest, YesNoDisplayShowErrorAndTitles) {
    std::vector<std::pair<std::string, std::string>> shown;
    // The observer records the title and text of every box shown, including the YesNo boxes.
    // ShowError shows the error's description under the title Error, or under a given title, with
    // the Information picture and a single OK button.
    modMessageBox::SetMessageObserver(
        [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });

    ws.Script().Click("cmdButton(1)");
    EXPECT_TRUE(forms::NewForm<frmMessageBox>()->YesNo("Go on?", "Q"));
    ws.Script().Click("cmdButton(2)");
    EXPECT_FALSE(forms::NewForm<frmMessageBox>()->YesNo("Go on?", "Q"));

    Seen error;
    Inspect(error, [](forms::OperatorDriver& driver) { driver.Press("Enter"); });
    EXPECT_EQ(modMessageBox::ShowError(Error(13, "Src", "Type mismatch")), 1);
    EXPECT_EQ(error.picture, "Information");
    EXPECT_THAT(error.captions, ElementsAreArray({"OK"}));

    ws.Script().Click("cmdButton(1)");
    modMessageBox::ShowError(Error(5, "Src", "Bad call"), std::string("Own title"));
    ws.Script().Click("cmdButton(1)");
    modMessageBox::ShowMessage("Plain");

    // The two YesNo boxes come first, so the two errors are entries 2 and 3.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2], std::make_pair(std::string("Error"), std::string("Type mismatch")));
    EXPECT_EQ(shown[3], std::make_pair(std::string("Own title"), std::string("Bad call")));
    // Without a title the box shows the running program's name.
    EXPECT_EQ(shown[4].first, "ui_message_box_test");
    EXPECT_EQ(shown[4].second, "Plain");
}

TEST_F(MessageBoxTest, AnErrorThatReachesAnEventBoundaryIsShownAsShowErrorShowsIt) {
    std::vector<std::pair<std::string, std::string>> shown;
    modMessageBox::SetMessageObserver(
        [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
    const forms::UncaughtErrorHandlerScope restoreAfterwards({});
    // ShowUncaughtErrors makes an error that escapes RunGuarded appear in a box with the same
    // picture, buttons and observer report that ShowError gives.
    modMessageBox::ShowUncaughtErrors();
    Seen error;
    Inspect(error, [](forms::OperatorDriver& driver) { driver.Press("Enter"); });
    forms::RunGuarded([] { Raise(err::TypeMismatch, "Src", "Type mismatch"); });
    EXPECT_EQ(error.picture, "Information");
    EXPECT_THAT(error.captions, ElementsAreArray({"OK"}));
    EXPECT_THAT(shown, ElementsAre(std::make_pair(std::string("Error"), std::string("Type mismatch"))));
}

// While the box waits, its timer with interval 250 keeps handling posted work. So a callback
// posted by one step has already run when the next step looks.
TEST_F(MessageBoxTest, MessagesKeepFlowingWhileTheBoxWaits) {
    int ran = 0;
    ws.Script().Do("a host callback arrives",
                   [&](forms::OperatorDriver&) { forms::CurrentWindowSystem().Post([&] { ++ran; }); });
    ws.Script().Do("check", [&](forms::OperatorDriver& driver) {
        auto& box = dynamic_cast<frmMessageBox&>(driver.ActiveForm());
        EXPECT_EQ(box.tmrMessages.Interval(), 250);
        EXPECT_TRUE(box.tmrMessages.Running());
        EXPECT_EQ(ran, 1);
        driver.Click("cmdButton(1)");
    });
    modMessageBox::ShowMessage("Waiting", 0, std::string("T"));
    // The posted work ran exactly once, while the box was open.
    EXPECT_EQ(ran, 1);
}

} // namespace
