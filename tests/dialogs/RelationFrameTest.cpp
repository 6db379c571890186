#include <gtest/gtest.h>

#include "DialogSession.h"
#include "agent/RelationDialogs.h"
#include "dialogs/RelationExecution.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view FormName = "FormDistance";
constexpr std::string_view NoFeature = "(none)";

// A two-slot relation with the viewing plane and no further input, as the frame's defaults describe:
// points and lines are legal, planes only in 3-D. Its execution sends one line and records it.
class TwoSlotDialog : public RelationDialog {
public:
    TwoSlotDialog()
        : RelationDialog({std::string(FormName), 116022, 116023, 17004, true}),
          lblFeatureTitle(*this, "lblFeatureTitle") {
        for (int16_t slot = 0; slot < 2; ++slot) {
            lblFeatureTitle.Add(slot, &picMain).Move(210 + 3900 * slot, 120, 2145, 255);
            lblFeature(slot).Move(210 + 3900 * slot, 435, 2145, 315);
        }
        picMain.Move(120, 840, 7000, 1500);
        fraViewingPlane->Move(210, 900, 6500, 500);
        for (int16_t option = 0; option < 4; ++option)
            optViewingPlane(option).Move(120 + 1500 * option, 200, 1400, 255);
    }

    forms::ControlArray<forms::Label> lblFeatureTitle;
    int16_t nextResult = 1;
    std::vector<LineOutcome> outcomes;
    std::vector<int16_t> pickedSlots;

protected:
    std::vector<int16_t> StartLegalTypes() const override { return {1, 3}; }
    void LocalizeRelationTexts() override {
        for (int16_t slot = 0; slot < 2; ++slot)
            lblFeatureTitle(slot).SetCaption("Feature");
    }
    forms::Label& SlotTitle(int16_t slot) override { return lblFeatureTitle(slot); }
    void RestrictPick(Object&, int16_t slot) override { pickedSlots.push_back(slot); }
    int16_t ExecuteRelation() override {
        const std::string line = "DA " + lblFeature(0).Caption() + "," + lblFeature(1).Caption();
        const LineOutcome outcome = ExecuteLine(Agent(), VOK(), line);
        outcomes.push_back(outcome);
        if (outcome == LineOutcome::Succeeded) {
            InstructionAccumulator accumulator("D1");
            accumulator.Add(line);
            RecordInstructions(Agent(), accumulator);
        }
        return nextResult;
    }
};

Ref<TwoSlotDialog> gDialog;

// The dialog as its callers see it: an automation object called by name.
Object& Automation() {
    return *gDialog;
}

class RelationFrameTest : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        RegisterRelationDialog(std::string(FormName), [] {
            gDialog = MakeRef<TwoSlotDialog>();
            gDialog->EndDesign();
            return ObjectRef(gDialog.Get());
        });
    }
    void TearDown() override {
        DialogSession::TearDown();
        gDialog.Reset();
        UnregisterRelationDialog(FormName);
    }
    std::vector<std::string> Slots() const {
        return {gDialog->lblFeature(0).Caption(), gDialog->lblFeature(1).Caption()};
    }
    std::vector<int16_t> LegalTypes() const {
        std::vector<int16_t> types;
        for (const Variant& type : gDialog->LegalTypes().Data())
            types.push_back(CInt(type));
        return types;
    }
};

} // namespace

TEST(InstructionAccumulator, HoldsThreeTheLabelAndTheLinesInOrder) {
    InstructionAccumulator accumulator("_TRUN2");
    accumulator.Add("RF CY1");
    accumulator.Add("I4 CY2,T.1");
    const SafeArray elements = accumulator.ToArray();
    EXPECT_EQ(elements.LBound(), 0);
    EXPECT_EQ(elements.UBound(), 3);
    EXPECT_EQ(elements.Get(0).Type(), VarType::Integer);
    EXPECT_EQ(CInt(elements.Get(0)), 3);
    EXPECT_EQ(elements.Get(1).Str(), "Compute_TRUN2");
    EXPECT_EQ(elements.Get(2).Str(), "RF CY1");
    EXPECT_EQ(elements.Get(3).Str(), "I4 CY2,T.1");
    EXPECT_EQ(InstructionAccumulator("X").ToArray().UBound(), 1);
}

TEST_F(RelationFrameTest, SlotsFilledFromTheQueryDecideTheOKButton) {
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        std::vector<std::string> slots;
        bool ok;
    } cases[] = {
        {"no legal feature", {{"PL1", 2}, {"CY1", 10}}, {"(none)", "(none)"}, false},
        {"one", {{"PL1", 2}, {"PT1", 1}}, {"PT1", "(none)"}, false},
        {"two and more", {{"LN1", 3}, {"PL1", 2}, {"PT1", 1}, {"LN2", 3}}, {"LN1", "PT1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith(c.features)), VbTrue);
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(gDialog->cmdOK.Enabled(), c.ok);
        EXPECT_TRUE(gDialog->Visible());
        agent->Terminate();
        agent.Reset();
        windows.DoEvents();
    }
}

TEST_F(RelationFrameTest, SwitchingTo3DQueriesWithPlanesAndRefillsBothSlots) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PL1", 2}, {"PT1", 1}, {"LN1", 3}, {"PL2", 2}})),
              VbTrue);
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3}));
    gDialog->SetFeature("LN9", 3); // an earlier pick of slot 0
    windows.Driver().Click("optViewingPlane(0)");
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3, 2}));
    EXPECT_EQ(gDialog->FeatureCount(), 4);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PL1", "PT1"}));
    EXPECT_EQ(CInt(gDialog->SlotChoice(1, 0)), 2);
    windows.Driver().Click("optViewingPlane(3)");
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PT1", "LN1"}));
}

TEST_F(RelationFrameTest, CoreDataAccessRetriesAndShowsTheMessageEachTime) {
    sim::World world = WorldWith({{"PT1", 1}, {"LN1", 3}});
    world.coreDataAvailable = false;
    ASSERT_EQ(Start("Tolvane.DistanceAgent", std::move(world)), VbTrue);
    ASSERT_TRUE(gDialog->Visible()); // this dialog initialises the core data only when it needs it
    std::vector<bool> answers;
    windows.Script()
        .Do("first access",
            [&](forms::OperatorDriver&) { answers.push_back(bool(Automation().Get("VOK").Obj())); })
        .Click("cmdButton(1)")
        .Do("second access",
            [&](forms::OperatorDriver&) { answers.push_back(bool(Automation().Get("VOK").Obj())); })
        .Click("cmdButton(1)")
        .Do("host ready", [&](forms::OperatorDriver&) {
            host->State().coreDataAvailable = true;
            answers.push_back(bool(Automation().Get("VOK").Obj()));
        });
    Run();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(messages.size(), 2u);
    for (const Message& m : messages) {
        EXPECT_EQ(m.text, "The core data of the host application cannot be initialized.");
        EXPECT_EQ(m.title, "Tolvane");
    }
}

TEST_F(RelationFrameTest, OKClosesOnlyOnAFinishedExecution) {
    struct Case {
        const char* what;
        std::string rules;
        int16_t result;
        LineOutcome outcome;
        bool recorded;
        bool closed;
    } cases[] = {
        {"finished", "[]", 1, LineOutcome::Succeeded, true, true},
        {"stay open", "[]", 2, LineOutcome::Succeeded, true, false},
        {"host status not 0", R"([{"match": "^DA", "status": 4}])", 1, LineOutcome::Failed, false, true},
        {"terminated while waiting", R"([{"match": "^DA", "outcome": "terminate"}])", 1, LineOutcome::Refused,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start("Tolvane.DistanceAgent",
                        WorldWith({{"PT1", 1}, {"LN1", 3}}, "", R"({"lines": )" + c.rules + "}")),
                  VbTrue);
        gDialog->nextResult = c.result;
        windows.Script().Click("cmdOK");
        Run();
        EXPECT_EQ(gDialog->outcomes, std::vector<LineOutcome>{c.outcome});
        EXPECT_EQ(Recorded().size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(TranscriptHas("complete"), c.closed);
        if (c.outcome != LineOutcome::Refused) {
            EXPECT_EQ(gDialog->Visible(), !c.closed);
            EXPECT_EQ(gDialog->Result(), c.closed ? 1 : 0);
        } else {
            EXPECT_EQ(windows.FindForm(FormName), nullptr);
        }
        if (agent)
            agent->Terminate();
        agent.Reset();
        windows.DoEvents();
    }
}

TEST_F(RelationFrameTest, ThePickPreselectsTheSlotsFeatureAndBringsTheDialogBack) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}, {"LN2", 3}})), VbTrue);
    std::string selected;
    windows.Script()
        .Click("cmdFeature(1)")
        .Do("selected row",
            [&](forms::OperatorDriver& d) {
                const auto* row = d.ActiveForm().Get<forms::ListView>("lvFeatures").SelectedItem();
                selected = row ? row->Text() : "";
            })
        .Pick("lvFeatures", "LN2")
        .Click("cmdOK");
    Run();
    EXPECT_EQ(gDialog->pickedSlots, std::vector<int16_t>{1});
    EXPECT_EQ(selected, "LN1");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PT1", "LN2"}));
    EXPECT_EQ(windows.ZOrder().back(), static_cast<forms::Form*>(gDialog.Get()));
    EXPECT_TRUE(gDialog->cmdOK.Enabled());
}

TEST_F(RelationFrameTest, ReportGroupMembersAreNotOfferedByThePlainFrame) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
    const auto number = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { Automation().Get("DRAL"); }), err::MemberNotSupported);
    EXPECT_EQ(number([] { gDialog->Call("InternalSendCommand", "DA A,B"); }), err::MemberNotSupported);
    EXPECT_EQ(number([] { Automation().Get("FeatureCount"); }), 0);
    EXPECT_EQ(CStr(Automation().Get("Feature", int16_t{0}, int16_t{1})), "LN1");
    EXPECT_EQ(Automation().Get("Agent").Obj().Get(), static_cast<Object*>(agent.Get()));
}
