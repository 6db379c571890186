/*
 * Tests the headless Operator, which drives a shown PickForm the way a user would: clicking,
 * typing, toggling, picking entries by text or by "#N" position, pressing keys and scrolling.
 * PickForm records each control event it receives in events, and the tests compare that list. They
 * check that refused actions raise InvalidCall, with a description naming the control and the
 * reason, and change nothing. They also check that a successful action fires its events in order,
 * and that the close box unloads the form only when it has a control box.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class PickForm : public Form {
public:
    // cmdInFrame is added with fraBox as its container, so disabling the frame makes the button
    // unreachable. The three optPlane buttons form one control array with indexes 0 to 2 and
    // captions None, XY and YZ. They have no event handler, so picking them is checked through
    // Value. The Circle toolbar button is disabled, and vsRows runs up to 100.
    PickForm() : Form("frmPick") {
        fraBox = &Add<Frame>("fraBox");
        cmdInFrame = &Add<CommandButton>("cmdInFrame", *fraBox);
        cmdGo = &Add<CommandButton>("cmdGo");
        txtLocked = &Add<TextBox>("txtLocked");
        txtLocked->SetLocked(true);
        cboKind = &Add<ComboBox>("cboKind");
        cboKind->SetStyle(combostyle::DropDownList);
        for (const char* k : {"Point", "Plane", "Line"})
            cboKind->AddItem(k);
        lvFeatures = &Add<ListView>("lvFeatures");
        lvFeatures->AddColumn("Name");
        for (const char* n : {"PL1", "CIR2", "LIN3"})
            lvFeatures->AddItem(n);
        tabSource = &Add<TabStrip>("tabSource");
        tabSource->AddTab("named", "Named features");
        tabSource->AddTab("frame", "Reference frame");
        tbMeasure = &Add<Toolbar>("tbMeasure");
        tbMeasure->AddButton("Point");
        tbMeasure->AddButton("Circle").SetEnabled(false);
        for (int16_t i = 0; i < 3; ++i)
            Add<OptionButton>("optPlane", i).SetCaption(i == 0 ? "None" : i == 1 ? "XY" : "YZ");
        chkShow = &Add<CheckBox>("chkShow");
        vsRows = &Add<VScrollBar>("vsRows");
        vsRows->SetMax(100);
        lvFeatures->ItemClick = [this](ListItem& item) { events.push_back("ItemClick " + item.Text()); };
        lvFeatures->DblClick = [this] { events.push_back("DblClick " + lvFeatures->SelectedItem()->Text()); };
        tbMeasure->ButtonClick = [this](ToolbarButton& b) { events.push_back("ButtonClick " + b.Key()); };
        tabSource->Click = [this] { events.push_back("Tab " + tabSource->SelectedItem()->Key()); };
        cboKind->Click = [this] { events.push_back("Combo " + cboKind->Text()); };
        vsRows->Scroll = [this] { events.push_back("Scroll " + std::to_string(vsRows->Value())); };
        vsRows->Change = [this] { events.push_back("Change " + std::to_string(vsRows->Value())); };
        chkShow->Click = [this] { events.push_back("Check " + std::to_string(chkShow->Value())); };
    }
    Frame* fraBox;
    CommandButton* cmdInFrame;
    CommandButton* cmdGo;
    TextBox* txtLocked;
    ComboBox* cboKind;
    ListView* lvFeatures;
    TabStrip* tabSource;
    Toolbar* tbMeasure;
    CheckBox* chkShow;
    VScrollBar* vsRows;
    std::vector<std::string> events;
};

class OperatorTest : public ::testing::Test {
protected:
    // The form is shown before every test, so it is the active form the operator acts on.
    void SetUp() override { form->Show(); }
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
    // Declared after scope, so the form is created while ws is the current window system, and
    // destroyed before the scope ends.
    std::unique_ptr<PickForm> form = NewForm<PickForm>();
    headless::Operator& op = ws.Operator();
};

TEST_F(OperatorTest, RefusesUnreachableControlsNamingThem) {
    form->cmdGo->SetEnabled(false);
    form->fraBox->SetEnabled(false);
    form->chkShow->SetVisible(false);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* mentions;
    };
    // Positions are 1-based, so "#4" is past the three rows, combo entries and option buttons, and
    // "#3" is past the two tabs. "#0" is not a position: it is looked up as a text and is not
    // found. A control whose container is disabled is refused as disabled itself.
    const Case cases[] = {
        {"disabled button", [&] { op.Click("cmdGo"); }, "frmPick.cmdGo: it is disabled"},
        {"button in a disabled frame", [&] { op.Click("cmdInFrame"); }, "cmdInFrame: it is disabled"},
        {"invisible check box", [&] { op.Toggle("chkShow"); }, "chkShow: it is invisible"},
        {"locked text box", [&] { op.Type("txtLocked", "1"); }, "txtLocked: it is locked"},
        {"typing into a list", [&] { op.Type("cboKind", "x"); }, "drop-down list"},
        {"disabled toolbar button", [&] { op.ClickToolbarButton("tbMeasure", "Circle"); }, "\"Circle\""},
        {"row that is not there", [&] { op.Pick("lvFeatures", "PNT9"); }, "PNT9"},
        {"option caption not there", [&] { op.Pick("optPlane", "ZX"); }, "ZX"},
        {"row position past the last", [&] { op.Pick("lvFeatures", "#4"); }, "\"#4\""},
        {"combo position past the last", [&] { op.Pick("cboKind", "#4"); }, "\"#4\""},
        {"tab position past the last", [&] { op.Pick("tabSource", "#3"); }, "\"#3\""},
        {"option position past the last", [&] { op.Pick("optPlane", "#4"); }, "\"#4\""},
        {"position zero is a text", [&] { op.Pick("lvFeatures", "#0"); }, "\"#0\""},
        {"toggling a toolbar", [&] { op.Toggle("tbMeasure"); }, "it is a Toolbar"},
        {"bad address", [&] { op.Click("optPlane(x)"); }, "optPlane(x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.act();
            ADD_FAILURE() << "the operator acted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::InvalidCall);
            EXPECT_THAT(e.Description(), HasSubstr(c.mentions));
        }
    }
    // A disabled form refuses key presses too.
    form->SetEnabled(false);
    try {
        op.Press("Enter");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_THAT(e.Description(), HasSubstr("disabled"));
    }
    // No refused action fired an event or changed the locked text.
    EXPECT_TRUE(form->events.empty());
    EXPECT_EQ(form->txtLocked->Text(), "");
}

TEST_F(OperatorTest, PicksByTextInListsCombosTabsAndOptionArrays) {
    // Row texts match regardless of case: "cir2" picks CIR2. DoubleClickRow fires ItemClick before
    // DblClick. A picked tab reports its key, not its caption, and one scroll fires Scroll then
    // Change.
    op.Pick("lvFeatures", "cir2");
    op.DoubleClickRow("lvFeatures", "LIN3");
    op.Pick("cboKind", "Plane");
    op.Pick("tabSource", "Reference frame");
    op.Pick("optPlane", "YZ");
    op.ClickToolbarButton("tbMeasure", "Point");
    op.Toggle("chkShow");
    op.Toggle("chkShow");
    op.Scroll("vsRows", 40);
    EXPECT_THAT(form->events,
                ElementsAre("ItemClick CIR2", "ItemClick LIN3", "DblClick LIN3", "Combo Plane", "Tab frame",
                            "ButtonClick Point", "Check 1", "Check 0", "Scroll 40", "Change 40"));
    EXPECT_TRUE(form->Get<OptionButton>("optPlane", 2).Value());
    // The focus ends on the last control the operator acted on.
    EXPECT_EQ(form->ActiveControl(), form->vsRows);
}

// "#N" picks the N-th entry whatever its text, as a script that runs in every language does.
TEST_F(OperatorTest, PicksByPositionInListsCombosTabsAndOptionArrays) {
    // "#3" on the option array selects index 2, because positions count from 1 and array indexes
    // from 0.
    op.Pick("lvFeatures", "#2");
    op.Pick("cboKind", "#3");
    op.Pick("tabSource", "#2");
    op.Pick("optPlane", "#3");
    EXPECT_THAT(form->events, ElementsAre("ItemClick CIR2", "Combo Line", "Tab frame"));
    EXPECT_TRUE(form->Get<OptionButton>("optPlane", 2).Value());
}

TEST_F(OperatorTest, NavigationKeysActOnTheFocusedControl) {
    // In the list, Down moves one row, End goes to the last row and Up goes back one row. The
    // combo has no selection yet, so its first Down selects the first entry. On the scroll bar,
    // PageDown adds LargeChange (0 to 10), Down adds one (to 11) and End jumps to Max (100). Key
    // presses log only Change, never Scroll.
    form->lvFeatures->SetHeight(2000);
    op.Pick("lvFeatures", "PL1");
    op.Press("Down");
    op.Press("End");
    op.Press("Up");
    op.Focus("cboKind");
    op.Press("Down");
    op.Press("Down");
    op.Focus("vsRows");
    form->vsRows->SetLargeChange(10);
    op.Press("PageDown");
    op.Press("Down");
    op.Press("End");
    EXPECT_THAT(form->events,
                ElementsAre("ItemClick PL1", "ItemClick CIR2", "ItemClick LIN3", "ItemClick CIR2",
                            "Combo Point", "Combo Plane", "Change 10", "Change 11", "Change 100"));
}

TEST_F(OperatorTest, CloseBoxNeedsAControlBox) {
    form->SetControlBox(false);
    EXPECT_THROW(op.CloseBox("frmPick"), Error);
    EXPECT_TRUE(form->IsLoaded());
    form->SetControlBox(true);
    op.CloseBox("frmPick");
    EXPECT_FALSE(form->IsLoaded());
    // The close box unloaded the only form, so no form is left for the operator to reach.
    EXPECT_THROW(op.Click("cmdGo"), Error); // no active form any more
}

} // namespace
