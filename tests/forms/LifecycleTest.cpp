/*
 * Tests the life cycle of forms in the headless window system, using JournalForm to log each event
 * it receives to a shared journal. The tests check when a form loads, how QueryUnload and Unload
 * can cancel an unload, how modal forms nest and when a modal loop ends, and which error numbers
 * Show raises. Modal tests queue operator actions through ws.Script() before calling Show(true),
 * and the modal loop carries them out. Each test compares the journal's order of events, or the
 * window system's active form, against what it expects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"
#include "forms/OperatorScript.h"

using namespace tolvane;
using namespace tolvane::forms;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// A form that writes each life-cycle event to a shared journal.
class JournalForm : public Form {
public:
    // Wires every life-cycle handler to Note, so the journal records events in the order the form
    // fires them. Each entry is prefixed with the form's name, which lets nested-form tests tell
    // the forms apart. cmdOK is made the default button, so pressing Enter clicks it, as the modal
    // test relies on.
    JournalForm(std::string name, Journal& journal)
        : Form(std::move(name)), lblInfo(Add<Label>("lblInfo")), cmdOK(Add<CommandButton>("cmdOK")),
          mJournal(journal) {
        lblInfo.SetCaption("designed");
        cmdOK.SetDefault(true);
        Load = [this] { Note("Load"); };
        Activate = [this] { Note("Activate"); };
        Deactivate = [this] { Note("Deactivate"); };
        Resize = [this] { Note("Resize"); };
        // mode is logged as a number; the tests expect 1 when UnloadForm is called and 0 for the
        // close box. Setting cancel to 1 keeps the form loaded.
        QueryUnload = [this](int16_t& cancel, int16_t mode) {
            Note("QueryUnload " + std::to_string(mode));
            if (refuseQuery)
                cancel = 1;
        };
        Unload = [this](int16_t& cancel) {
            Note("Unload");
            if (refuseUnload)
                cancel = 1;
        };
        cmdOK.Click = [this] {
            Note("cmdOK Click");
            if (onOK)
                onOK();
        };
    }
    // Entries read "<form name> <event>", for example "frmA Load".
    void Note(const std::string& what) { mJournal.push_back(Name() + " " + what); }

    Label& lblInfo;
    CommandButton& cmdOK;
    bool refuseQuery = false;
    bool refuseUnload = false;
    std::function<void()> onOK;

private:
    Journal& mJournal;
};

// ws is declared before scope, so scope is built after the window system and destroyed before it.
// Forms are created inside each test body, so they are destroyed before journal.
class LifecycleTest : public ::testing::Test {
protected:
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope{ws};
    Journal journal;
};

TEST_F(LifecycleTest, FirstPropertyAccessAfterDesignLoadsTheFormOnce) {
    auto form = NewForm<JournalForm>("frmA", journal);
    // Creating the form alone fires nothing. The Load entry comes from the Caption read on the
    // next lines, and Show then adds only Resize and Activate.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_EQ(form->lblInfo.Caption(), "designed");
    EXPECT_TRUE(form->IsLoaded());
    form->lblInfo.SetCaption("run time");
    form->Show();
    EXPECT_THAT(journal, ElementsAre("frmA Load", "frmA Resize", "frmA Activate"));
    EXPECT_FALSE(form->IsModal());
}

TEST_F(LifecycleTest, LookupAloneDoesNotLoad) {
    auto form = NewForm<JournalForm>("frmA", journal);
    EXPECT_EQ(form->Control("cmdOK").Name(), "cmdOK");
    EXPECT_EQ(form->Controls().size(), 2u);
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(LifecycleTest, QueryUnloadAndUnloadCanCancelInEitherMode) {
    struct Case {
        bool refuseQuery;
        bool refuseUnload;
        bool closeBox;
        bool unloads;
        Journal expected;
    };
    // Fields are refuseQuery, refuseUnload, closeBox, unloads and the expected journal. A refused
    // Unload still logs both events, because QueryUnload has already run. When unloading is
    // cancelled, the form keeps its peer and stays the active form.
    const Case cases[] = {
        {false, false, false, true, {"frmA QueryUnload 1", "frmA Unload"}},
        {true, false, false, false, {"frmA QueryUnload 1"}},
        {false, true, false, false, {"frmA QueryUnload 1", "frmA Unload"}},
        {false, false, true, true, {"frmA QueryUnload 0", "frmA Unload"}},
        {true, false, true, false, {"frmA QueryUnload 0"}},
    };
    for (const Case& c : cases) {
        // Prints the three flags as digits, for example "010" for a refused Unload.
        SCOPED_TRACE(::testing::Message() << c.refuseQuery << c.refuseUnload << c.closeBox);
        auto form = NewForm<JournalForm>("frmA", journal);
        form->Show();
        // Drops the Load, Resize and Activate entries from Show, and anything left by the previous
        // case's form, so that only the unload events are compared.
        journal.clear();
        form->refuseQuery = c.refuseQuery;
        form->refuseUnload = c.refuseUnload;
        if (c.closeBox)
            ws.Operator().CloseBox();
        else
            EXPECT_EQ(form->UnloadForm(), c.unloads);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(form->IsLoaded(), !c.unloads);
        EXPECT_EQ(form->GetPeer() != nullptr, !c.unloads);
        EXPECT_EQ(ws.ActiveForm() == form.get(), !c.unloads);
    }
}

TEST_F(LifecycleTest, AnUnloadedFormLoadsAgainOnNextUse) {
    auto form = NewForm<JournalForm>("frmA", journal);
    form->Show();
    form->UnloadForm();
    journal.clear();
    // Any property use reloads the unloaded form, but only Load fires: the form stays hidden, so
    // there is no Resize or Activate.
    form->lblInfo.SetCaption("again");
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_FALSE(form->Visible());
    EXPECT_THAT(journal, ElementsAre("frmA Load"));
}

TEST_F(LifecycleTest, ModalFormsNestAndAreAnsweredByQueuedOperatorActions) {
    auto outer = NewForm<JournalForm>("frmOuter", journal);
    auto inner = NewForm<JournalForm>("frmInner", journal);
    outer->onOK = [&] {
        inner->Show(true);
        outer->Note("inner closed");
        outer->Hide();
    };
    inner->onOK = [&] { inner->UnloadForm(); };
    // Queues two actions that the modal loops consume in order. The outer loop takes the Click on
    // frmOuter's cmdOK, whose handler opens frmInner modally. The nested loop then takes Enter,
    // which clicks frmInner's default cmdOK and unloads it. That returns control to the outer
    // handler, and its Hide ends the outer loop.
    ws.Script().Click("cmdOK").Press("Enter");
    outer->Show(true);
    EXPECT_THAT(journal,
                ElementsAre("frmOuter Load", "frmOuter Resize", "frmOuter Activate", "frmOuter cmdOK Click",
                            "frmInner Load", "frmInner Resize", "frmOuter Deactivate", "frmInner Activate",
                            "frmInner cmdOK Click", "frmInner QueryUnload 1", "frmInner Unload",
                            "frmOuter Activate", "frmOuter inner closed"));
    EXPECT_FALSE(inner->IsLoaded());
    EXPECT_TRUE(outer->IsLoaded());
    EXPECT_FALSE(outer->Visible());
    EXPECT_EQ(ws.ModalDepth(), 0);
    EXPECT_EQ(ws.PendingActions(), 0u);
}

TEST_F(LifecycleTest, OperatorCannotReachAFormBehindAModalOne) {
    auto main = NewForm<JournalForm>("frmMain", journal);
    auto dialog = NewForm<JournalForm>("frmDialog", journal);
    main->Show();
    dialog->onOK = [&] { dialog->Hide(); };
    std::string refusal;
    // The first action uses a form-qualified address to try frmMain's button behind the modal
    // dialog. The error it raises names frmDialog. The second action's unqualified "cmdOK"
    // resolves on the dialog, whose Hide ends the modal loop and makes frmMain active again.
    ws.Script()
        .Do("click the main form's button",
            [&](OperatorDriver& op) {
                try {
                    op.Click("frmMain.cmdOK");
                } catch (const Error& e) {
                    refusal = e.Description();
                }
            })
        .Click("cmdOK");
    dialog->Show(true);
    EXPECT_THAT(refusal, ::testing::HasSubstr("frmDialog"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "frmMain cmdOK Click"), 0);
    EXPECT_EQ(ws.ActiveForm(), main.get());
}

TEST_F(LifecycleTest, ShowRulesOfModalForms) {
    auto main = NewForm<JournalForm>("frmMain", journal);
    auto dialog = NewForm<JournalForm>("frmDialog", journal);
    auto other = NewForm<JournalForm>("frmOther", journal);
    main->Show();
    // Returns the Number of the Error thrown by f, or 0 if f returns normally.
    const auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& e) {
            return e.Number();
        }
        return 0;
    };
    // The test expects error 400 for showing an already shown modeless form modally, and 401 for
    // showing a modeless form while a modal one is up. In the second case the form stays hidden.
    EXPECT_EQ(number([&] { main->Show(true); }), 400);
    int32_t whileModal = 0;
    ws.Script().Do("show a modeless form",
                   [&](OperatorDriver&) { whileModal = number([&] { other->Show(); }); });
    ws.Script().Click("cmdOK");
    dialog->onOK = [&] { dialog->Hide(); };
    dialog->Show(true);
    EXPECT_EQ(whileModal, 401);
    EXPECT_FALSE(other->Visible());
}

TEST_F(LifecycleTest, AFormThatUnloadsItselfInLoadCannotBeShown) {
    auto form = NewForm<JournalForm>("frmA", journal);
    // Replaces the journalling Load handler, so no "Load" entry is written. Show must fail with
    // 364 and leave the form unloaded.
    form->Load = [&] { form->UnloadForm(); };
    try {
        form->Show();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 364);
    }
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(LifecycleTest, DestroyingAShownFormLeavesTheWindowSystemConsistent) {
    auto main = NewForm<JournalForm>("frmMain", journal);
    {
        auto temporary = NewForm<JournalForm>("frmTemp", journal);
        temporary->Show();
        EXPECT_EQ(ws.ActiveForm(), temporary.get());
    }
    // Destroying the shown form removes it from FindForm and clears ActiveForm, and another form
    // can still be shown and become active.
    EXPECT_EQ(ws.FindForm("frmTemp"), nullptr);
    EXPECT_EQ(ws.ActiveForm(), nullptr);
    main->Show();
    EXPECT_EQ(ws.ActiveForm(), main.get());
}

} // namespace
