/*
 * Tests keyboard and focus behaviour of a headless form driven through the headless `Operator`.
 * Tab order follows TabIndex and skips unreachable controls. Focus events come in order, SetFocus
 * fails on unreachable controls, and Enter and Escape press the default and cancel buttons.
 * KeyPress can change typed characters, a KeyPreview form sees keys before its controls, and
 * editing keys act at the caret. MaxLength limits typing, arrow keys move within an option group,
 * and F1 shows help. `EntryForm` logs every control's GotFocus, LostFocus and Click into `events`.
 * `SetUp` shows the form non-modally and clears the log, so each test starts with `txtA` focused
 * and an empty log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::ElementsAre;

namespace {

// Controls created in an order that differs from their tab order.
class EntryForm : public Form {
public:
    // Creation order runs almost opposite to the TabIndex values set below, so the tests show that
    // TabIndex, not creation, decides focus order.
    EntryForm() : Form("frmEntry") {
        cmdOK = &Add<CommandButton>("cmdOK");
        cmdCancel = &Add<CommandButton>("cmdCancel");
        txtB = &Add<TextBox>("txtB");
        txtA = &Add<TextBox>("txtA");
        lblA = &Add<Label>("lblA");
        fraPlane = &Add<Frame>("fraPlane");
        // Three option buttons form the array `optPlane`, indices 0 to 2, inside `fraPlane`,
        // captioned "P0" to "P2".
        for (int16_t i = 0; i < 3; ++i)
            Add<OptionButton>("optPlane", i, fraPlane)
                .SetCaption(std::string{'P', static_cast<char>('0' + i)});
        txtA->SetTabIndex(0);
        txtB->SetTabIndex(1);
        fraPlane->SetTabIndex(2);
        Get<OptionButton>("optPlane", 0).SetTabIndex(3);
        Get<OptionButton>("optPlane", 1).SetTabIndex(4);
        Get<OptionButton>("optPlane", 2).SetTabIndex(5);
        cmdOK->SetTabIndex(6);
        cmdCancel->SetTabIndex(7);
        cmdOK->SetDefault(true);
        cmdCancel->SetCancel(true);
        // Every control gets the logging handlers, including the label, the frame and each option
        // button. Array members are named like "optPlane(1)".
        for (forms::Control* c : Controls()) {
            c->GotFocus = [this, c] { events.push_back(c->DisplayName() + " GotFocus"); };
            c->LostFocus = [this, c] { events.push_back(c->DisplayName() + " LostFocus"); };
            c->Click = [this, c] { events.push_back(c->DisplayName() + " Click"); };
        }
    }
    CommandButton* cmdOK;
    CommandButton* cmdCancel;
    TextBox* txtA;
    TextBox* txtB;
    Label* lblA;
    Frame* fraPlane;
    std::vector<std::string> events;
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        form->Show();
        form->events.clear();
    }
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
    // Members initialise in declaration order, so `ws` and `scope` exist before the form and the
    // operator reference are made.
    std::unique_ptr<EntryForm> form = NewForm<EntryForm>();
    headless::Operator& op = ws.Operator();
};

TEST_F(KeyboardTest, ShowingFocusesTheFirstControlInTabOrder) {
    EXPECT_EQ(form->ActiveControl(), form->txtA);
}

TEST_F(KeyboardTest, TabFollowsTabIndexSkipsUnreachableControlsAndTreatsAnOptionGroupAsOneStop) {
    // The group's selected button is the stop Tab lands on, here index 1.
    form->Get<OptionButton>("optPlane", 1).SetValue(true);
    form->txtB->SetEnabled(false);
    std::vector<std::string> visited;
    // Starting at `txtA`, Tab skips the disabled `txtB` and the frame, then lands once on the
    // group at `optPlane(1)`. It goes on to cmdOK and cmdCancel, wraps to `txtA`, and reaches the
    // group again. `lblA` is never visited.
    for (int i = 0; i < 5; ++i) {
        op.Press("Tab");
        visited.push_back(form->ActiveControl()->DisplayName());
    }
    EXPECT_THAT(visited, ElementsAre("optPlane(1)", "cmdOK", "cmdCancel", "txtA", "optPlane(1)"));
    // Shift+Tab goes back from `optPlane(1)` to `txtA`, again skipping the disabled `txtB`.
    op.Press(key::Tab, shift::Shift);
    EXPECT_EQ(form->ActiveControl(), form->txtA);
}

TEST_F(KeyboardTest, FocusMovesWithLostFocusBeforeGotFocus) {
    // The log starts here, so `txtA` losing focus is the first entry.
    form->txtB->SetFocus();
    op.Click("cmdCancel");
    // A click first moves the focus to the button and only then fires Click.
    EXPECT_THAT(form->events, ElementsAre("txtA LostFocus", "txtB GotFocus", "txtB LostFocus",
                                          "cmdCancel GotFocus", "cmdCancel Click"));
}

TEST_F(KeyboardTest, SetFocusOnAnUnreachableControlRaises5) {
    form->txtB->SetVisible(false);
    form->fraPlane->SetEnabled(false);
    // A hidden control, an option inside a disabled frame, and a label each raise InvalidCall, and
    // the focus stays where it was.
    for (Control* c : std::vector<Control*>{form->txtB, &form->Control("optPlane", 0), form->lblA}) {
        SCOPED_TRACE(c->DisplayName());
        try {
            c->SetFocus();
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::InvalidCall);
        }
    }
    EXPECT_EQ(form->ActiveControl(), form->txtA);
}

TEST_F(KeyboardTest, DisablingTheFocusedControlPassesTheFocusOn) {
    // Focus passes to the next control in tab order, `txtB`.
    form->txtA->SetEnabled(false);
    EXPECT_EQ(form->ActiveControl(), form->txtB);
}

TEST_F(KeyboardTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    struct Case {
        const char* focus;
        const char* key;
        bool okEnabled;
        const char* clicked; // nullptr: no button clicked
    };
    const Case cases[] = {
        {"txtA", "Enter", true, "cmdOK Click"},
        {"txtA", "Escape", true, "cmdCancel Click"},
        {"cmdCancel", "Enter", true, "cmdCancel Click"}, // Enter presses the focused button
        {"txtA", "Enter", false, nullptr},               // a disabled default button is not pressed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + c.key);
        // `cmdOK` is re-enabled in every case but the last, since the cases share one form.
        form->cmdOK->SetEnabled(c.okEnabled);
        form->Control(c.focus).SetFocus();
        form->events.clear();
        op.Press(c.key);
        std::vector<std::string> clicks;
        for (const std::string& e : form->events)
            if (e.ends_with("Click"))
                clicks.push_back(e);
        if (c.clicked)
            EXPECT_THAT(clicks, ElementsAre(c.clicked));
        else
            EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(KeyboardTest, KeyPressCanChangeOrSwallowTypedCharacters) {
    // The character arrives by reference: lowercase letters become uppercase, and setting it to 0
    // swallows '#', so Change fires once for each character that reaches the text.
    form->txtA->KeyPress = [](int16_t& key) {
        if (key >= 'a' && key <= 'z')
            key = static_cast<int16_t>(key - 'a' + 'A');
        else if (key == '#')
            key = 0;
    };
    std::vector<std::string> changes;
    form->txtA->Change = [&] { changes.push_back(form->txtA->Text()); };
    op.Type("txtA", "a#1b");
    EXPECT_EQ(form->txtA->Text(), "A1B");
    EXPECT_THAT(changes, ElementsAre("A", "A1", "A1B"));
}

TEST_F(KeyboardTest, KeysArriveAsKeyDownKeyPressKeyUpWithFormPreviewFirst) {
    std::vector<std::string> keys;
    form->SetKeyPreview(true);
    form->KeyDown = [&](int16_t& code, int16_t) { keys.push_back("form down " + std::to_string(code)); };
    form->KeyPress = [&](int16_t& ascii) {
        keys.push_back("form press " + std::to_string(ascii));
        if (ascii == '!')
            ascii = 0;
    };
    form->txtA->KeyDown = [&](int16_t& code, int16_t shift) {
        keys.push_back("txt down " + std::to_string(code) + "/" + std::to_string(shift));
    };
    form->txtA->KeyPress = [&](int16_t& ascii) { keys.push_back("txt press " + std::to_string(ascii)); };
    form->txtA->KeyUp = [&](int16_t& code, int16_t) { keys.push_back("txt up " + std::to_string(code)); };
    op.Type("txtA", "A!");
    // 'A' arrives as code 65 with shift 1, the form's preview coming before the control at each
    // stage. '!' arrives with KeyDown and KeyUp code 0. The form's KeyPress sets it to 0, so the
    // control's KeyPress never sees it and nothing is inserted. Only the control logs KeyUp
    // because the form has no KeyUp handler.
    EXPECT_THAT(keys, ElementsAre("form down 65", "txt down 65/1", "form press 65", "txt press 65",
                                  "txt up 65", "form down 0", "txt down 0/0", "form press 33", "txt up 0"));
    EXPECT_EQ(form->txtA->Text(), "A");
}

TEST_F(KeyboardTest, EditingKeysActAtTheCaretAndSelection) {
    struct Case {
        const char* start;
        int32_t selStart;
        int32_t selLength;
        const char* keys; // typed text; \b is Backspace
        int16_t thenKey;  // a named key afterwards, 0 for none
        const char* expected;
    };
    // Typing replaces the selection or inserts at the caret. Backspace removes the character
    // before the caret and does nothing at position 0. Delete removes the character after it and
    // does nothing at the end.
    const Case cases[] = {
        {"1234", 2, 0, "x", 0, "12x34"},         {"1234", 1, 2, "x", 0, "1x4"},
        {"1234", 2, 0, "\b", 0, "134"},          {"1234", 0, 0, "\b", 0, "1234"},
        {"1234", 1, 0, "", key::Delete, "134"},  {"1234", 4, 0, "", key::Delete, "1234"},
        {"h\xC3\xA9llo", 2, 0, "\b", 0, "hllo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.keys);
        form->txtA->SetText(c.start);
        form->txtA->SetSelStart(c.selStart);
        form->txtA->SetSelLength(c.selLength);
        op.Type("txtA", c.keys);
        if (c.thenKey != 0)
            op.Press(c.thenKey);
        EXPECT_EQ(form->txtA->Text(), c.expected);
    }
}

TEST_F(KeyboardTest, MaxLengthLimitsTypingButNotCode) {
    form->txtA->SetMaxLength(3);
    op.Type("txtA", "12345");
    EXPECT_EQ(form->txtA->Text(), "123");
    // Text set from code is not cut to MaxLength.
    form->txtA->SetText("123456");
    EXPECT_EQ(form->txtA->Text(), "123456");
}

TEST_F(KeyboardTest, ArrowKeysMoveWithinAnOptionGroup) {
    form->Control("optPlane", 0).SetFocus();
    form->Get<OptionButton>("optPlane", 0).SetValue(true);
    // Three Downs go round the three buttons back to the first, selecting as they go; Up from the
    // first wraps to the last.
    op.Press("Down");
    op.Press("Down");
    op.Press("Down");
    EXPECT_TRUE(form->Get<OptionButton>("optPlane", 0).Value());
    EXPECT_EQ(form->ActiveControl(), &form->Control("optPlane", 0));
    op.Press("Up");
    EXPECT_TRUE(form->Get<OptionButton>("optPlane", 2).Value());
}

TEST_F(KeyboardTest, F1ShowsTheFormsHelpFromAnyControlUnlessAKeyHandlerTakesIt) {
    const struct {
        const char* what;
        int32_t helpContext;
        bool previewTakes; // the form's KeyDown preview sets the code to 0
        bool controlTakes; // the focused control's KeyDown sets the code to 0
        int helps;
    } cases[] = {
        {"a form with a help context", 12, false, false, 1},
        {"a form without a help context", 0, false, false, 0},
        {"the control's KeyDown takes F1", 12, false, true, 0},
        {"the form's preview takes F1", 12, true, false, 0},
    };
    // Help runs only when the form has a help context and no KeyDown handler sets the code to 0.
    // F1's key code is 112.
    for (const auto& c : cases) {
        for (forms::Control* control : {static_cast<forms::Control*>(form->txtA),
                                        static_cast<forms::Control*>(&form->Get<OptionButton>("optPlane", 1)),
                                        static_cast<forms::Control*>(form->cmdCancel)}) {
            SCOPED_TRACE(std::string(c.what) + " in " + control->DisplayName());
            int helps = 0;
            std::vector<std::string> keys;
            form->SetHelpContextID(c.helpContext);
            form->Help = [&helps] { ++helps; };
            // Preview is on only in the case where the form takes F1, so the form's KeyDown runs
            // only then.
            form->SetKeyPreview(c.previewTakes);
            form->KeyDown = [&](int16_t& code, int16_t) { code = c.previewTakes ? 0 : code; };
            control->KeyDown = [&](int16_t& code, int16_t) {
                keys.push_back("down " + std::to_string(code));
                code = c.controlTakes ? 0 : code;
            };
            control->KeyUp = [&](int16_t& code, int16_t) { keys.push_back("up " + std::to_string(code)); };
            op.Focus(control->DisplayName());
            form->events.clear();
            op.Press("F1");
            EXPECT_EQ(helps, c.helps);
            // When the preview takes F1 the control's KeyDown never runs, but its KeyUp still gets
            // 112.
            EXPECT_EQ(keys, c.previewTakes ? std::vector<std::string>{"up 112"}
                                           : (std::vector<std::string>{"down 112", "up 112"}));
            // F1 clicks, selects and types nothing.
            EXPECT_TRUE(form->events.empty());
            EXPECT_EQ(form->txtA->Text(), "");
            EXPECT_FALSE(form->Get<OptionButton>("optPlane", 1).Value());
            // The handlers are cleared because the next case reuses the same controls.
            control->KeyDown = nullptr;
            control->KeyUp = nullptr;
        }
    }
}

} // namespace
