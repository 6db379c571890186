/*
 * Tests the headless form controls. Option buttons group by their container, change and click
 * events fire only on real changes, and invalid values raise errors. Also covered: combo styles,
 * lookup by name and index, control arrays loaded at run time, updates to the backend peer, and
 * the list view, tab strip, default and cancel button, and image list. Each test creates its form
 * with NewForm under the headless window system that the fixture installs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::ElementsAre;

namespace {

// Two option groups in frames and one on the form itself, plus one control of most kinds.
class GroupsForm : public Form {
public:
    // Three three-option groups: optA in fraA, optB in fraB and optForm directly on the form, each
    // starting with element 0 selected.
    GroupsForm()
        : Form("frmGroups"), fraA(Add<Frame>("fraA")), fraB(Add<Frame>("fraB")), optA(*this, "optA"),
          optB(*this, "optB"), optForm(*this, "optForm") {
        for (int16_t i = 0; i < 3; ++i) {
            // Captions are the group letter plus the index, such as "A0".
            optA.Add(i, &fraA).SetCaption(std::string{'A', static_cast<char>('0' + i)});
            optB.Add(i, &fraB).SetCaption(std::string{'B', static_cast<char>('0' + i)});
            optForm.Add(i).SetCaption(std::string{'F', static_cast<char>('0' + i)});
        }
        optA(0).SetValue(true);
        optB(0).SetValue(true);
        optForm(0).SetValue(true);
        for (auto* array : {&optA, &optB, &optForm})
            for (int16_t i = 0; i < 3; ++i)
                (*array)(i).Click = [this, array, i] { clicks.push_back(array->Name() + std::to_string(i)); };
    }
    Frame& fraA;
    Frame& fraB;
    ControlArray<OptionButton> optA;
    ControlArray<OptionButton> optB;
    ControlArray<OptionButton> optForm;
    std::vector<std::string> clicks;
};

class ControlsTest : public ::testing::Test {
protected:
    headless::HeadlessWindowSystem ws;
    // Makes the headless system the current window system for the lifetime of each test.
    WindowSystemScope scope{ws};
};

// Reads the three option values of one group in index order.
std::vector<bool> Values(ControlArray<OptionButton>& array) {
    return {array(0).Value(), array(1).Value(), array(2).Value()};
}

TEST_F(ControlsTest, SelectingAnOptionClearsOnlyItsOwnContainersGroup) {
    struct Case {
        const char* array;
        int16_t index;
    };
    // For each case, only the named group moves to the chosen index; the other groups keep element
    // 0 selected.
    for (const Case& c : {Case{"optA", 2}, Case{"optB", 1}, Case{"optForm", 2}}) {
        SCOPED_TRACE(std::string(c.array) + std::to_string(c.index));
        auto form = NewForm<GroupsForm>();
        form->Get<OptionButton>(c.array, c.index).SetValue(true);
        for (auto* array : {&form->optA, &form->optB, &form->optForm}) {
            std::vector<bool> expected{true, false, false};
            if (array->Name() == c.array)
                expected = {c.index == 0, c.index == 1, c.index == 2};
            EXPECT_EQ(Values(*array), expected) << array->Name();
        }
        // Only the newly selected button raises Click.
        EXPECT_THAT(form->clicks, ElementsAre(std::string(c.array) + std::to_string(c.index)));
    }
}

TEST_F(ControlsTest, OptionClickFiresOnlyWhenItBecomesSelectedAndNotDuringDesign) {
    auto form = NewForm<GroupsForm>();
    EXPECT_TRUE(form->clicks.empty()); // the design-time SetValue(true) raised nothing
    form->optA(0).SetValue(true);
    // Selecting the already selected option raises no click.
    EXPECT_TRUE(form->clicks.empty());
    form->optA(1).SetValue(true);
    // Clearing an option raises no click and can leave the group with none selected.
    form->optA(1).SetValue(false);
    EXPECT_THAT(form->clicks, ElementsAre("optA1"));
    EXPECT_EQ(Values(form->optA), (std::vector<bool>{false, false, false}));
}

TEST_F(ControlsTest, MovingAnOptionToAnotherContainerMovesItToThatGroup) {
    auto form = NewForm<GroupsForm>();
    // The element now groups with fraB: selecting it clears optB's selected element and leaves
    // optA0 on.
    form->optA(2).SetContainer(&form->fraB);
    form->optA(2).SetValue(true);
    EXPECT_TRUE(form->optA(0).Value());
    EXPECT_EQ(Values(form->optB), (std::vector<bool>{false, false, false}));
}

class KindsForm : public Form {
public:
    KindsForm() : Form("frmKinds") {
        txt = &Add<TextBox>("txtName");
        chk = &Add<CheckBox>("chkFlag");
        cbo = &Add<ComboBox>("cboList");
        vs = &Add<VScrollBar>("vsRows");
        lv = &Add<ListView>("lvRows");
        tab = &Add<TabStrip>("tabPages");
        tb = &Add<Toolbar>("tbTools");
        // Index 0 and index 1 under one name make cmdGo a control array.
        cmd = &Add<CommandButton>("cmdGo", 0);
        Add<CommandButton>("cmdGo", 1);
        txt->Change = [this] { events.push_back("txt Change " + txt->Text()); };
        chk->Click = [this] { events.push_back("chk Click " + std::to_string(chk->Value())); };
        cbo->Click = [this] { events.push_back("cbo Click " + std::to_string(cbo->ListIndex())); };
        cbo->Change = [this] { events.push_back("cbo Change " + cbo->Text()); };
        vs->Change = [this] { events.push_back("vs Change " + std::to_string(vs->Value())); };
    }
    TextBox* txt;
    CheckBox* chk;
    ComboBox* cbo;
    VScrollBar* vs;
    ListView* lv;
    TabStrip* tab;
    Toolbar* tb;
    CommandButton* cmd;
    std::vector<std::string> events;
};

TEST_F(ControlsTest, SettingValuesFiresChangeAndClickOnlyOnRealChanges) {
    auto form = NewForm<KindsForm>();
    form->txt->SetText("abc");
    form->txt->SetText("abc");
    form->chk->SetValue(check::Checked);
    form->chk->SetValue(check::Checked);
    // Grayed has the value 2, so the checkbox fires a second Click.
    form->chk->SetValue(check::Grayed);
    form->vs->SetMax(10);
    form->vs->SetValue(4);
    form->vs->SetValue(4);
    // The repeated text, check and scroll values produce no events.
    EXPECT_THAT(form->events, ElementsAre("txt Change abc", "chk Click 1", "chk Click 2", "vs Change 4"));
}

TEST_F(ControlsTest, InvalidPropertyValuesRaise380) {
    auto form = NewForm<KindsForm>();
    // The range is -5 to 5, so 6 and -6 fall outside it.
    form->vs->SetMin(-5);
    form->vs->SetMax(5);
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"check value 3", [&] { form->chk->SetValue(3); }},
        {"check value -1", [&] { form->chk->SetValue(-1); }},
        {"scroll above Max", [&] { form->vs->SetValue(6); }},
        {"scroll below Min", [&] { form->vs->SetValue(-6); }},
        {"SmallChange 0", [&] { form->vs->SetSmallChange(0); }},
        {"ListIndex past the end", [&] { form->cbo->SetListIndex(0); }},
        {"ListIndex -2", [&] { form->cbo->SetListIndex(-2); }},
        {"list row 1 of none", [&] { form->lv->Item(1); }},
        {"sub-item without column", [&] { form->lv->AddItem("x").SetSubItem(1, "y"); }},
        {"toolbar key missing", [&] { form->tb->Button("Nope"); }},
        {"negative width", [&] { form->txt->SetWidth(-1); }},
        {"alignment 3", [&] { form->txt->SetAlignment(3); }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        try {
            act();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::InvalidPropertyValue);
        }
    }
    // The failed sets left the old values in place.
    EXPECT_EQ(form->vs->Value(), 0);
    EXPECT_EQ(form->chk->Value(), 0);
}

// Min above Max reverses the range; a value counts as valid anywhere between the two.
TEST_F(ControlsTest, ReversedScrollRangeAcceptsValuesBetweenAndStepsTowardMax) {
    auto form = NewForm<KindsForm>();
    form->vs->SetMin(10);
    form->vs->SetMax(0);
    EXPECT_EQ(form->vs->Value(), 10); // raising Min pulled the value along
    form->vs->SetValue(7);
    // From 7, a negative step of 3 moves toward Min and lands on 10. A step of 100 toward Max
    // stops at 0 rather than going past it.
    form->vs->Step(-3);
    EXPECT_EQ(form->vs->Value(), 10);
    form->vs->Step(100);
    EXPECT_EQ(form->vs->Value(), 0);
}

TEST_F(ControlsTest, ComboBoxStylesTreatTextDifferently) {
    auto form = NewForm<KindsForm>();
    ComboBox& cbo = *form->cbo;
    cbo.AddItem("One");
    cbo.AddItem("Three");
    // The index argument inserts "Two" at position 1, giving One, Two, Three.
    cbo.AddItem("Two", 1);
    EXPECT_EQ(cbo.List(1), "Two");
    cbo.SetText("Three");
    EXPECT_EQ(cbo.ListIndex(), 2);
    cbo.SetText("free text");
    // In combo style, text that matches no item leaves ListIndex at -1.
    EXPECT_EQ(cbo.ListIndex(), -1);
    cbo.SetListIndex(0);
    EXPECT_EQ(cbo.Text(), "One");
    cbo.SetStyle(combostyle::DropDownList);
    // In list style the text must name an item, matched here without regard to case ("two" picks
    // index 1). Text that is not in the list raises 383 and keeps the current text.
    cbo.SetText("two");
    EXPECT_EQ(cbo.ListIndex(), 1);
    try {
        cbo.SetText("four");
        ADD_FAILURE() << "a list-style combo took a text that is not in its list";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 383);
    }
    EXPECT_EQ(cbo.Text(), "Two");
    cbo.RemoveItem(0);
    // Removing the item before the selection moves the selected index down with it.
    EXPECT_EQ(cbo.ListIndex(), 0);
    // Text set in combo style changes the text only; choosing an item clicks (and changes the text in
    // combo style); a list-style combo never raises Change.
    EXPECT_THAT(form->events, ElementsAre("cbo Change Three", "cbo Change free text", "cbo Change One",
                                          "cbo Click 0", "cbo Click 1"));
}

TEST_F(ControlsTest, ControlsAreFoundByNameAndIndexWithTheirKind) {
    auto form = NewForm<KindsForm>();
    // Lookup by name ignores case.
    EXPECT_EQ(&form->Control("CMDGO", 1), form->FindControl("cmdGo", 1));
    EXPECT_EQ(&form->Get<TextBox>("txtname"), form->txt);
    EXPECT_EQ(form->ControlsOfKind(ControlKind::CommandButton).size(), 2u);
    EXPECT_THAT(form->ArrayIndexes("cmdGo"), ElementsAre(0, 1));
    const std::vector<std::tuple<const char*, int16_t, int32_t>> failures = {
        {"cmdGo", 5, err::SubscriptOutOfRange}, {"cmdMissing", -1, err::SubscriptOutOfRange}};
    for (const auto& [name, index, number] : failures) {
        try {
            form->Control(name, index);
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), number);
            EXPECT_THAT(e.Description(), ::testing::HasSubstr(name));
        }
    }
    try {
        form->Get<Label>("txtName");
        ADD_FAILURE();
    } catch (const Error& e) {
        // Asking for a control under the wrong kind raises TypeMismatch.
        EXPECT_EQ(e.Number(), err::TypeMismatch);
    }
}

TEST_F(ControlsTest, ArrayElementsLoadedAtRunTimeCopyTheFirstAndGoAwayOnUnload) {
    auto form = NewForm<KindsForm>();
    form->cmd->SetCaption("Go");
    form->cmd->SetDefault(true);
    int clicks = 0;
    form->cmd->Click = [&] { ++clicks; };
    form->Show();
    // The new element copies the caption and the click handler of element 0. It starts hidden and
    // not default, and gets a peer because the form is already shown.
    auto& copy = static_cast<CommandButton&>(form->LoadArrayElement("cmdGo", 2));
    EXPECT_EQ(copy.Caption(), "Go");
    EXPECT_FALSE(copy.Visible());
    EXPECT_FALSE(copy.Default()); // the default role stays with the original
    copy.OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(copy.GetPeer(), nullptr);
    try {
        form->LoadArrayElement("cmdGo", 2);
        ADD_FAILURE();
    } catch (const Error& e) {
        // Loading an index already in use raises 360.
        EXPECT_EQ(e.Number(), 360);
    }
    try {
        form->UnloadArrayElement("cmdGo", 1);
        ADD_FAILURE();
    } catch (const Error& e) {
        // Unloading an element created at design time raises 362.
        EXPECT_EQ(e.Number(), 362);
    }
    form->UnloadForm();
    // Unloading the form removes the element loaded at run time and keeps those from design.
    EXPECT_EQ(form->FindControl("cmdGo", 2), nullptr);
    EXPECT_NE(form->FindControl("cmdGo", 1), nullptr);
}

TEST_F(ControlsTest, ChangesReachTheBackendPeer) {
    auto form = NewForm<KindsForm>();
    form->LoadForm();
    auto count = [](const Control& c, Property p) {
        // The headless peer counts how many updates of each property it received.
        return static_cast<headless::HeadlessPeer*>(c.GetPeer())->Count(p);
    };
    form->txt->SetText("x");
    form->txt->Move(1, 2, 3, 4);
    form->chk->SetEnabled(false);
    form->lv->AddColumn("Name");
    form->lv->AddItem("Row").SetText("Row 1");
    EXPECT_EQ(count(*form->txt, Property::Text), 1);
    EXPECT_EQ(count(*form->txt, Property::Geometry), 1);
    EXPECT_EQ(count(*form->chk, Property::Enabled), 1);
    // AddColumn, AddItem and SetText each make one Items update, 3 in all.
    EXPECT_EQ(count(*form->lv, Property::Items), 3);
    EXPECT_EQ(count(*form->chk, Property::Text), 0);
}

TEST_F(ControlsTest, ListViewSelectionFollowsMultiSelect) {
    auto form = NewForm<KindsForm>();
    ListView& lv = *form->lv;
    lv.AddColumn("Name");
    lv.AddColumn("Type");
    for (const char* name : {"PL1", "CIR1", "LIN1"})
        lv.AddItem(name, std::string("k") + name, "G2").SetSubItem(1, "Plane");
    std::vector<std::string> clicked;
    lv.ItemClick = [&](ListItem& item) { clicked.push_back(item.Text()); };
    lv.OnItemClick(&lv.Item(1));
    // Without MultiSelect, the extend flag is ignored and LIN1 replaces PL1 as the only selection.
    lv.OnItemClick(&lv.Item(3), true); // extend has no effect without MultiSelect
    EXPECT_EQ(lv.SelectedItems().size(), 1u);
    EXPECT_EQ(lv.SelectedItem()->Text(), "LIN1");
    lv.SetMultiSelect(true);
    lv.OnItemClick(&lv.Item(1), true);
    lv.OnItemClick(&lv.Item(2), true);
    lv.OnItemClick(&lv.Item(3), true); // a Ctrl-click on a selected row deselects it
    std::vector<std::string> selected;
    for (ListItem* item : lv.SelectedItems())
        selected.push_back(item->Text());
    EXPECT_THAT(selected, ElementsAre("PL1", "CIR1"));
    // ItemClick fires on every click, including the one that deselects.
    EXPECT_THAT(clicked, ElementsAre("PL1", "LIN1", "PL1", "CIR1", "LIN1"));
    EXPECT_EQ(lv.Item("kCIR1").Index(), 2);
    lv.RemoveItem(1);
    // Removing row 1 renumbers the rest, while keys keep finding their rows.
    EXPECT_EQ(lv.Item("kCIR1").Index(), 1);
    EXPECT_EQ(lv.Item(1).SubItem(1), "Plane");
    try {
        lv.AddItem("dup", "kCIR1");
        ADD_FAILURE();
    } catch (const Error& e) {
        // A duplicate key raises 35602.
        EXPECT_EQ(e.Number(), 35602);
    }
}

TEST_F(ControlsTest, TabStripBeforeClickCanRefuseTheChange) {
    auto form = NewForm<KindsForm>();
    TabStrip& tabs = *form->tab;
    tabs.AddTab("named", "Named");
    Tab& frame = tabs.AddTab("frame", "Reference frame");
    std::vector<std::string> events;
    bool refuse = true;
    tabs.BeforeClick = [&](int16_t& cancel) {
        events.push_back("BeforeClick");
        // A non-zero cancel refuses the change; SetSelectedItem then returns false and the old tab
        // stays.
        cancel = refuse ? -1 : 0;
    };
    tabs.Click = [&] { events.push_back("Click " + tabs.SelectedItem()->Key()); };
    EXPECT_FALSE(tabs.SetSelectedItem(frame));
    EXPECT_EQ(tabs.SelectedItem()->Key(), "named");
    refuse = false;
    EXPECT_TRUE(tabs.SetSelectedItem(frame));
    // Click fires only for the accepted change.
    EXPECT_THAT(events, ElementsAre("BeforeClick", "BeforeClick", "Click frame"));
    tabs.RemoveTab(2);
    // Removing the selected tab falls back to the remaining one.
    EXPECT_EQ(tabs.SelectedItem()->Key(), "named");
}

TEST_F(ControlsTest, OnlyOneDefaultAndOneCancelButton) {
    auto form = NewForm<KindsForm>();
    CommandButton& first = form->Get<CommandButton>("cmdGo", 0);
    CommandButton& second = form->Get<CommandButton>("cmdGo", 1);
    first.SetDefault(true);
    // Setting a second default takes the role from the first; the cancel role is tracked on its
    // own.
    second.SetDefault(true);
    first.SetCancel(true);
    EXPECT_FALSE(first.Default());
    EXPECT_EQ(form->DefaultButton(), &second);
    EXPECT_EQ(form->CancelButton(), &first);
}

TEST_F(ControlsTest, ImageListMapsKeysToPictures) {
    auto form = NewForm<KindsForm>();
    auto& images = form->Get<Toolbar>("tbTools").Parent().Add<ImageList>("imlIcons");
    images.AddImage("G2", "icons/plane.bmp");
    EXPECT_EQ(images.Picture("G2"), "icons/plane.bmp");
    EXPECT_EQ(images.KeyAt(1), "G2");
    try {
        // An unknown key raises 35601; positions start at 1, as KeyAt(1) shows.
        images.Picture("G3");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 35601);
    }
}

} // namespace
