/*
 * Tests the frame shared by relation dialogs through TwoSlotDialog, a small subclass whose
 * constructor reads the global design gDesign. SetUp registers a factory under FormDistance that
 * builds the dialog into gDialog and ends its design, so Start with the distance agent opens it.
 * TearDown drops the dialog, restores PlainDesign and unregisters the factory and any report. A
 * test that changes gDesign must do so before Start. Report-group tests register FakeReport, whose
 * static fields script what the report returns and log how the frame calls it. AsParent and
 * AsCaller reach the dialog through the interfaces the select dialog and the report use.
 */
#include <gtest/gtest.h>

#include "DialogSession.h"
#include "agent/RelationDialogs.h"
#include "dialogs/RelationExecution.h"
#include "platform/portable/PortableHelpViewer.h"
#include "roles/InspectionReport.h"
#include "roles/ProductObject.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view FormName = "FormDistance";
constexpr std::string_view NoFeature = "(none)";

// The design of the test relation: by default a plain two-slot relation with the viewing plane.
RelationDesign PlainDesign() {
    return {.formName = std::string(FormName),
            .captionText = 116022,
            .instructionText = 116023,
            .helpContext = 17004,
            .viewingPlane = true};
}
// A report-group relation like distance (the "SF" line, a refused report line ends silently) or like
// angle (no "SF" line, a refused report line is shown).
RelationDesign ReportDesign(bool likeDistance) {
    // One flag decides all five report fields. likeDistance gives report mode 5009, forwards the
    // error check, sends the feature name and ends silently on a refused report line. Otherwise
    // the mode is 5001 and a refused report line is shown.
    RelationDesign design = PlainDesign();
    design.reportGroup = true;
    design.forwardsErrCheck = likeDistance;
    design.reportMode = likeDistance ? 5009 : 5001;
    design.sendsFeatureName = likeDistance;
    design.reportsRefusedReportLine = !likeDistance;
    return design;
}
// Read by TwoSlotDialog's constructor, both in the base initializer and in reportGroup. Changing
// it after Start therefore has no effect on the open dialog.
RelationDesign gDesign = PlainDesign();

// A relation with the viewing plane and no further input, as the frame's defaults describe: points
// and lines are legal, planes only in 3-D. In the plain group its execution sends one line and
// records it; in the report group it runs the report.
class TwoSlotDialog : public RelationDialog {
public:
    // Creates one title label per slot inside picMain and places the titles and slot labels 3900
    // apart. The factory calls EndDesign only after this constructor has finished.
    TwoSlotDialog() : RelationDialog(gDesign), lblFeatureTitle(*this, "lblFeatureTitle") {
        // SlotCount follows the design, so a one-slot design creates only title 0.
        for (int16_t slot = 0; slot < SlotCount(); ++slot) {
            lblFeatureTitle.Add(slot, &picMain).Move(210 + 3900 * slot, 120, 2145, 255);
            lblFeature(slot).Move(210 + 3900 * slot, 435, 2145, 315);
        }
        picMain.Move(120, 840, 7000, 1500);
        fraViewingPlane->Move(210, 900, 6500, 500);
        // The four options are used by the tests as 0 for 3-D, 1 for XY, 2 for YZ and 3 for ZX.
        for (int16_t option = 0; option < 4; ++option)
            optViewingPlane(option).Move(120 + 1500 * option, 200, 1400, 255);
    }

    forms::ControlArray<forms::Label> lblFeatureTitle;
    // The value returned by the plain group's execution. The tests use 1 to close the dialog and 2
    // to keep it open.
    int16_t nextResult = 1;
    // One entry per line sent through ExecuteLine in the plain group. The report group adds
    // nothing here.
    std::vector<LineOutcome> outcomes;
    // The slot of each select dialog opened. RestrictPick only logs it and does not narrow the
    // list.
    std::vector<int16_t> pickedSlots;
    // Whether OK sends the relation line; without, the execution returns nextResult at once.
    bool sends = true;
    // Captured at construction, so it follows the gDesign that was in place when Start ran.
    const bool reportGroup = gDesign.reportGroup;
    // Replaces the frame's viewing plane rule and counts the changes.
    bool ownPlaneRule = false;
    // Counts every call of ApplyViewingPlane, including the one during load.
    int planeChanges = 0;

protected:
    // Points and lines. The frame adds 2 in 3-D, as the legal-type tests show.
    std::vector<int16_t> StartLegalTypes() const override { return {1, 3}; }
    void LocalizeRelationTexts() override {
        for (int16_t slot = 0; slot < SlotCount(); ++slot)
            lblFeatureTitle(slot).SetCaption("Feature");
    }
    forms::Label& SlotTitle(int16_t slot) override { return lblFeatureTitle(slot); }
    void RestrictPick(FormSelectFeature&, int16_t slot) override { pickedSlots.push_back(slot); }
    // With ownPlaneRule set, the frame's rule is skipped. Legal types and slot contents then stay
    // as they were, and only the count grows.
    void ApplyViewingPlane() override {
        ++planeChanges;
        if (!ownPlaneRule)
            RelationDialog::ApplyViewingPlane();
    }
    // Without sends, nothing reaches the host. The report group hands ExecuteWithReport a builder
    // for the relation line rather than the line itself. The plain group sends "DA <slot 0>,<slot
    // 1>" and records it under the label D1 only when the host succeeded. It returns nextResult
    // whatever the outcome was.
    int16_t ExecuteRelation() override {
        if (!sends)
            return nextResult;
        if (reportGroup)
            return ExecuteWithReport(
                [this] { return "DA " + lblFeature(0).Caption() + "," + lblFeature(1).Caption(); });
        const std::string line = "DA " + lblFeature(0).Caption() + "," + lblFeature(1).Caption();
        const LineOutcome outcome = ExecuteLine(line);
        outcomes.push_back(outcome);
        if (outcome == LineOutcome::Succeeded) {
            InstructionAccumulator accumulator("D1");
            accumulator.Add(line);
            RecordInstructions(AgentRef(), accumulator);
        }
        return nextResult;
    }
};

// A report that records what its caller asks of it. While it is "shown", `whileOpen` runs (the host's
// calls arrive then); it returns `result` with `lines`, names the result "D1" and keeps one row more
// for Repeat.
class FakeReport : public ProductObject, public InspectionReport {
public:
    // The factory creates the report out of the test's reach, so every script and log is static.
    // SetUp resets these fields, because otherwise they would carry over from one test to the
    // next.
    static inline std::vector<std::string> calls;
    static inline std::function<void()> whileOpen;
    static inline int16_t result = 1;
    static inline std::vector<std::string> lines = {"RP 1"};
    static inline std::vector<std::vector<int16_t>> rowsSeen;
    static inline ReportCaller* callerSeen = nullptr;

    // Logs the mode and flags, keeps the caller, and snapshots the kept rows before changing them.
    // It then runs whileOpen to play the host's calls made while the report is open. It appends
    // the invocation count as a row, so the first call sees {} and the second sees {1}. It names
    // the result D1 and returns lines unless the result is 2.
    int16_t Invoke(int16_t iMode, ReportCaller& caller, std::string& sFeatureName, bool bTouchScreen,
                   bool bLargeFont, report::RepeatLayout& saved, std::vector<std::string>* vRptCmd) override {
        calls.push_back("Invoke " + std::to_string(iMode) + (bTouchScreen ? " touch" : "") +
                        (bLargeFont ? " large" : ""));
        callerSeen = &caller;
        rowsSeen.push_back(saved.colSaveRows);
        if (whileOpen)
            whileOpen();
        saved.colSaveRows.push_back(static_cast<int16_t>(rowsSeen.size()));
        sFeatureName = "D1";
        if (vRptCmd && result != 2)
            *vRptCmd = lines;
        return result;
    }
    void Terminate() override { calls.push_back("Terminate"); }
    void EnableReport(bool enabled) override { calls.push_back(enabled ? "Enable" : "Disable"); }
    void FocusReport() override { calls.push_back("Focus"); }
};

// Set by the factory on each Start and reset in TearDown.
Ref<TwoSlotDialog> gDialog;

// The dialog as the select feature dialog and the inspection report see it.
SelectParent& AsParent() {
    return *gDialog;
}
ReportCaller& AsCaller() {
    return *gDialog;
}

class RelationFrameTest : public DialogSession {
protected:
    // Registration must come before Start, because Start asks the registry for the form.
    void SetUp() override {
        DialogSession::SetUp();
        RegisterRelationDialog(std::string(FormName), [] {
            gDialog = MakeRef<TwoSlotDialog>();
            gDialog->EndDesign();
            return RoleRef<AgentDialog>(gDialog);
        });
        FakeReport::calls.clear();
        FakeReport::whileOpen = nullptr;
        FakeReport::result = 1;
        FakeReport::lines = {"RP 1"};
        FakeReport::rowsSeen.clear();
        FakeReport::callerSeen = nullptr;
    }
    // The base teardown runs first, then the dialog is released, gDesign is restored and both
    // registrations are removed.
    void TearDown() override {
        DialogSession::TearDown();
        gDialog.Reset();
        gDesign = PlainDesign();
        UnregisterRelationDialog(FormName);
        UnregisterInspectionReport();
    }
    // Report tests call this before Start. Without it, the report group meets a run-time error.
    static void RegisterFakeReport() {
        RegisterInspectionReport([] { return RoleRef<InspectionReport>(MakeRef<FakeReport>()); });
    }
    // Reads only slots 0 and 1, so it suits the two-slot design.
    std::vector<std::string> Slots() const {
        return {gDialog->lblFeature(0).Caption(), gDialog->lblFeature(1).Caption()};
    }
    // Converts the dialog's Variant array of legal types into plain integers so that vectors can
    // be compared.
    std::vector<int16_t> LegalTypes() const {
        std::vector<int16_t> types;
        for (const Variant& type : gDialog->LegalTypes().Data())
            types.push_back(CInt(type));
        return types;
    }
};

} // namespace

// Element 0 is the Integer 3, and the recorded entries below start with 3 for other line counts
// too. Element 1 is the label with "Compute" prepended, so "D1" becomes "ComputeD1". The lines
// follow in the order they were added. With no lines the upper bound is 1.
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

// The start types are points and lines. Planes and cylinders are skipped, and slots fill in list
// order, so LN2 is never used. OK needs both slots filled.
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
        EndAgent();
    }
}

// Switching to 3-D adds type 2, counts all four features, and refills both slots from the start of
// the list. This replaces the earlier LN9 pick with PL1 and PT1. ZX drops the planes again and
// refills with PT1 and LN1.
TEST_F(RelationFrameTest, SwitchingTo3DQueriesWithPlanesAndRefillsBothSlots) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PL1", 2}, {"PT1", 1}, {"LN1", 3}, {"PL2", 2}})),
              VbTrue);
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3}));
    gDialog->SetFeature("LN9", 3); // an earlier pick of slot 0
    windows.Driver().Click("optViewingPlane(0)");
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3, 2}));
    EXPECT_EQ(gDialog->FeatureCount(), 4);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PL1", "PT1"}));
    EXPECT_EQ(gDialog->Slots().Choice(0).value_or(FeatureChoice{}).type, 2);
    windows.Driver().Click("optViewingPlane(3)");
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PT1", "LN1"}));
}

// Each failed VOK call shows the message again; the cmdButton(1) clicks dismiss them. Once the
// host is ready, the call succeeds without a message, giving exactly two messages in all.
TEST_F(RelationFrameTest, CoreDataAccessRetriesAndShowsTheMessageEachTime) {
    sim::World world = WorldWith({{"PT1", 1}, {"LN1", 3}});
    world.coreDataAvailable = false;
    ASSERT_EQ(Start("Tolvane.DistanceAgent", std::move(world)), VbTrue);
    ASSERT_TRUE(gDialog->Visible()); // this dialog initialises the core data only when it needs it
    std::vector<bool> answers;
    windows.Script()
        .Do("first access", [&](forms::OperatorDriver&) { answers.push_back(bool(AsParent().VOK())); })
        .Click("cmdButton(1)")
        .Do("second access", [&](forms::OperatorDriver&) { answers.push_back(bool(AsParent().VOK())); })
        .Click("cmdButton(1)")
        .Do("host ready", [&](forms::OperatorDriver&) {
            host->State().coreDataAvailable = true;
            answers.push_back(bool(AsParent().VOK()));
        });
    Run();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(messages.size(), 2u);
    for (const test::ShownMessage& m : messages) {
        EXPECT_EQ(m.text, "The core data of the host application cannot be initialized.");
        EXPECT_EQ(m.title, "Tolvane");
    }
}

// Result 1 closes the dialog with result 1, and 2 keeps it open with result 0. Host status 4
// yields Failed with nothing recorded, yet it still closes because nextResult is 1. A terminate
// outcome yields Refused and removes the form.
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
        EndAgent();
    }
}

// Picking for slot 1 preselects that slot's LN1. The pick then replaces it with LN2 and brings the
// relation dialog to the top of the z-order.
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

// After 3-D and then XY, slot 1 shows none and the pick preselects no row. The slot still keeps a
// choice, PT1 of type 1, and OK stays disabled.
TEST_F(RelationFrameTest, ASlotShowingNoFeatureKeepsItsChoiceButPreselectsNothing) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PL1", 2}, {"PT1", 1}})), VbTrue);
    std::string selected = "not looked at";
    windows.Script()
        .Click("optViewingPlane(0)") // 3-D: the plane is legal, PL1 and PT1 fill both slots
        .Click("optViewingPlane(1)") // XY: only PT1 is left, for slot 0
        .Click("cmdFeature(1)")
        .Do("selected row",
            [&](forms::OperatorDriver& d) {
                const auto* row = d.ActiveForm().Get<forms::ListView>("lvFeatures").SelectedItem();
                selected = row ? row->Text() : "";
            })
        .Click("cmdCancel");
    Run();
    EXPECT_EQ(selected, "");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PT1", std::string(NoFeature)}));
    const std::optional<FeatureChoice> kept = gDialog->Slots().Choice(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "PT1");
    EXPECT_EQ(kept->type, 1);
    EXPECT_FALSE(gDialog->cmdOK.Enabled());
}

// The lambda returns the Error number thrown, or 0 when nothing is thrown. The plain group rejects
// both report-only members, while the select dialog's members work and both views report the same
// agent.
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
    EXPECT_EQ(number([] { AsCaller().DRAL(); }), err::MemberNotSupported);
    EXPECT_EQ(number([] { AsCaller().InternalSendCommand("DA A,B", std::nullopt); }),
              err::MemberNotSupported);
    EXPECT_EQ(number([] { AsParent().FeatureCount(); }), 0);
    EXPECT_EQ(CStr(AsParent().Feature(0, 1)), "LN1");
    EXPECT_EQ(AsParent().Agent(), static_cast<DialogAgent*>(agent.Get()));
    EXPECT_EQ(AsCaller().Agent(), static_cast<DialogAgent*>(agent.Get()));
}

// Result 4 keeps the dialog open and records. The second report starts from the row the first one
// kept. After two reports the dialog holds both rows, {1, 2}, until Terminate.
TEST_F(RelationFrameTest, TheReportGroupOwnsTheFeatureLibraryAndKeepsTheRepeatLayoutForItsLife) {
    gDesign = ReportDesign(false);
    RegisterFakeReport();
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
    EXPECT_TRUE(AsCaller().DRAL());
    // Repeat keeps the dialog open; the next report starts from what the first one kept.
    FakeReport::result = 4;
    windows.Script().Click("cmdOK");
    Run();
    EXPECT_TRUE(gDialog->Visible());
    FakeReport::result = 1;
    windows.Script().Click("cmdOK");
    Run();
    EXPECT_EQ(FakeReport::calls, (std::vector<std::string>{"Invoke 5001", "Invoke 5001"}));
    EXPECT_EQ(FakeReport::callerSeen, &AsCaller());
    EXPECT_EQ(FakeReport::rowsSeen, (std::vector<std::vector<int16_t>>{{}, {1}}));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"3 | ComputeD1 | DA PT1,LN1 | RP 1",
                                                    "3 | ComputeD1 | DA PT1,LN1 | RP 1"}));
    EXPECT_TRUE(TranscriptHas("complete"));
    EXPECT_EQ(gDialog->Result(), 1);
    EXPECT_EQ(gDialog->RepeatLayout().colSaveRows, (std::vector<int16_t>{1, 2}));
    // Terminate lets the kept layout go with the dialog.
    agent->Terminate();
    EXPECT_FALSE(gDialog->RepeatLayout().Kept());
}

// While the report is open, the host's disable, enable and show requests reach it as Disable,
// Enable and Focus. After it returns they do not. A terminate during the report terminates the
// report, removes the form and leaves result 2.
TEST_F(RelationFrameTest, TheOpenReportIsDisabledEnabledFocusedAndTerminatedWithTheDialog) {
    gDesign = ReportDesign(false);
    RegisterFakeReport();
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
    FakeReport::whileOpen = [this] {
        agent->PostDisable();
        EXPECT_FALSE(gDialog->Enabled());
        agent->PostEnable();
        agent->ShowSelf();
    };
    FakeReport::result = 2;
    windows.Script().Click("cmdOK");
    Run();
    EXPECT_EQ(FakeReport::calls, (std::vector<std::string>{"Invoke 5001", "Disable", "Enable", "Focus"}));
    EXPECT_TRUE(gDialog->Visible());
    // Once the report has returned it is no longer open: the host's requests reach the dialog alone.
    agent->PostDisable();
    agent->PostEnable();
    agent->ShowSelf();
    EXPECT_EQ(FakeReport::calls.size(), 4u);
    // The host ends the agent while the report is open.
    FakeReport::calls.clear();
    FakeReport::whileOpen = [this] { agent->Terminate(); };
    windows.Script().Click("cmdOK");
    Run();
    EXPECT_EQ(FakeReport::calls, (std::vector<std::string>{"Invoke 5001", "Terminate"}));
    EXPECT_EQ(windows.FindForm(FormName), nullptr) << "the terminated dialog is not shown again";
    EXPECT_EQ(gDialog->Result(), 2);
}

// The error names the inspection report, and the dialog stays visible.
TEST_F(RelationFrameTest, WithoutARegisteredReportTheReportGroupMeetsARunTimeError) {
    gDesign = ReportDesign(false);
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
    windows.Script().Click("cmdOK").Click("cmdButton(1)");
    Run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_NE(messages[0].text.find("inspection report"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(gDialog->Visible());
}

// The third field of the host transcript line is the flag that was sent. A forwarding design sends
// False whenever an error check is passed, whether true or false. When it is omitted, or when the
// design does not forward, True is sent.
TEST_F(RelationFrameTest, TheReportGroupForwardsOrDropsTheErrorCheckAsItsDesignSays) {
    struct Case {
        bool forwards;
        std::optional<bool> errCheck;
        const char* hostFlag;
    } cases[] = {
        {true, std::nullopt, "True"},  {true, false, "False"}, {true, true, "False"},
        {false, std::nullopt, "True"}, {false, false, "True"}, {false, true, "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.forwards) + " " +
                     (c.errCheck ? std::to_string(*c.errCheck) : "omitted"));
        gDesign = ReportDesign(c.forwards);
        ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
        EXPECT_TRUE(AsCaller().InternalSendCommand("DT 1", c.errCheck));
        EXPECT_TRUE(TranscriptHas(std::string("post DT 1\tTrue\t") + c.hostFlag));
        EndAgent();
    }
}

// A one-slot design creates only index 0 in both control arrays, and any single legal feature
// enables OK.
TEST_F(RelationFrameTest, ARelationWithOneSlotNeedsOneFeature) {
    gDesign = PlainDesign();
    gDesign.slotCount = 1;
    struct Case {
        std::vector<sim::Feature> features;
        bool ok;
    } cases[] = {{{}, false}, {{{"PT1", 1}}, true}, {{{"PT1", 1}, {"LN1", 3}}, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith(c.features)), VbTrue);
        EXPECT_EQ(gDialog->lblFeature.Indexes(), std::vector<int16_t>{0});
        EXPECT_EQ(gDialog->cmdFeature.Indexes(), std::vector<int16_t>{0});
        EXPECT_EQ(gDialog->lblFeature(0).Caption(), c.features.empty() ? std::string(NoFeature) : "PT1");
        EXPECT_EQ(gDialog->cmdOK.Enabled(), c.ok);
        EndAgent();
    }
}

// The count is 1 after load. With the relation's own rule, a click still calls ApplyViewingPlane
// but leaves the legal types and slots untouched.
TEST_F(RelationFrameTest, ARelationCanReplaceTheViewingPlaneRule) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PL1", 2}, {"PT1", 1}, {"LN1", 3}})), VbTrue);
    EXPECT_EQ(gDialog->planeChanges, 1) << "at load";
    gDialog->ownPlaneRule = true;
    windows.Driver().Click("optViewingPlane(0)");
    EXPECT_EQ(gDialog->planeChanges, 2);
    EXPECT_EQ(LegalTypes(), (std::vector<int16_t>{1, 3})) << "the frame's rule did not run";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"PT1", "LN1"}));
}

// Without sends the execution returns 1 at once. With the host gone, completion fails for OK,
// Cancel and the close box alike: one error is shown, and the dialog stays visible and enabled.
TEST_F(RelationFrameTest, AFailedCloseRequestIsShownAndTheDialogStaysUsable) {
    const char* actions[] = {"cmdOK", "cmdCancel", "close box"};
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
        gDialog->sends = false;
        host.reset(); // the host is gone: AgentComplete fails
        messages.clear();
        if (std::string_view(action) == "close box")
            windows.Script().CloseBox(FormName).Click("cmdButton(1)");
        else
            windows.Script().Click(action).Click("cmdButton(1)");
        Run();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Error");
        ASSERT_NE(windows.FindForm(FormName), nullptr);
        EXPECT_TRUE(gDialog->Visible());
        EXPECT_TRUE(gDialog->Enabled());
        EndAgent();
    }
}

// The extra reference keeps the dialog inspectable after the agent is gone. DoEvents lets the
// teardown run. The form is then removed, the agent link cleared and the result set to 2, and the
// text service returns "" once the agent has been released.
TEST_F(RelationFrameTest, TheHostsLastReleaseWithoutTerminateTearsTheAgentAndTheDialogDown) {
    for (const bool afterOK : {false, true}) {
        SCOPED_TRACE(afterOK ? "after a completed OK" : "while open");
        ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
        if (afterOK) {
            windows.Script().Click("cmdOK");
            Run();
            ASSERT_TRUE(TranscriptHas("complete"));
        }
        const Ref<TwoSlotDialog> dialog = gDialog;
        host->SetAgent(ObjectRef());
        agent.Reset(); // the host's last reference goes, and the host never called Terminate
        windows.DoEvents();
        EXPECT_EQ(windows.FindForm(FormName), nullptr);
        EXPECT_EQ(dialog->Agent(), nullptr);
        EXPECT_EQ(dialog->Result(), 2);
        // The agent itself is gone: its release switched the text service off.
        EXPECT_EQ(modStringRes::ResString(110004), "");
    }
}

// Each help request carries the window that asked. The relation dialog uses its design's 17004,
// and the select dialog uses 7009.
TEST_F(RelationFrameTest, HelpOpensOverTheWindowOfTheDialogAskingForIt) {
    ASSERT_EQ(Start("Tolvane.DistanceAgent", WorldWith({{"PT1", 1}, {"LN1", 3}})), VbTrue);
    auto& viewer =
        dynamic_cast<platform::portable::PortableHelpViewer&>(platform::Service<platform::HelpViewer>());
    std::uintptr_t selectWindow = 0;
    windows.Script()
        .Click("cmdHelp")
        .Click("cmdFeature(0)")
        .Do("select dialog",
            [&](forms::OperatorDriver& d) { selectWindow = windows.WindowHandle(d.ActiveForm()); })
        .Click("cmdHelp")
        .Click("cmdCancel");
    // Requests already logged before Run are excluded, so only the two help clicks are counted.
    const size_t before = viewer.Requests().size();
    Run();
    ASSERT_EQ(viewer.Requests().size(), before + 2);
    const auto& relation = viewer.Requests()[before];
    const auto& select = viewer.Requests()[before + 1];
    EXPECT_EQ(relation.contextId, 17004u);
    EXPECT_NE(relation.ownerWindow, 0u);
    EXPECT_EQ(relation.ownerWindow, windows.WindowHandle(*gDialog));
    EXPECT_EQ(select.contextId, 7009u);
    EXPECT_NE(select.ownerWindow, 0u);
    EXPECT_EQ(select.ownerWindow, selectWindow);
}

// A distance-like design sends "SF D1" after the relation line, and an angle-like one does not. A
// recording is made only when the host ran every line. Repeat records and stays open, and cancel
// sends nothing. Host status on the relation line stops the run and leaves the dialog open, while
// status on a later line closes it unrecorded. A refused report line is shown only by an
// angle-like design, and a run-time error is shown in either.
TEST_F(RelationFrameTest, TheReportGroupSendsTheReportsLinesAndRecordsWhenTheHostRanThemAll) {
    const std::string failed = "The host application could not execute the command.";
    struct Case {
        const char* what;
        bool likeDistance;
        std::string rules;
        int16_t reportResult;
        std::vector<std::string> lines;
        std::vector<std::string> recorded;
        bool closed;
        std::vector<std::string> shown;
    } cases[] = {
        {"distance, OK with three lines",
         true,
         "[]",
         1,
         {"RP 1", "RP 2", "RP 3"},
         {"3 | ComputeD1 | DA PT1,LN1 | SF D1 | RP 1 | RP 2 | RP 3"},
         true,
         {}},
        {"angle, OK with three lines",
         false,
         "[]",
         1,
         {"RP 1", "RP 2", "RP 3"},
         {"3 | ComputeD1 | DA PT1,LN1 | RP 1 | RP 2 | RP 3"},
         true,
         {}},
        {"distance, no lines", true, "[]", 1, {}, {"3 | ComputeD1 | DA PT1,LN1 | SF D1"}, true, {}},
        {"angle, no lines", false, "[]", 1, {}, {"3 | ComputeD1 | DA PT1,LN1"}, true, {}},
        {"Repeat records and stays open",
         false,
         "[]",
         4,
         {"RP 1"},
         {"3 | ComputeD1 | DA PT1,LN1 | RP 1"},
         false,
         {}},
        {"cancelled", true, "[]", 2, {}, {}, false, {}},
        {"host status after the relation line",
         true,
         R"([{"match": "^DA", "status": 4}])",
         1,
         {"RP 1"},
         {},
         false,
         {}},
        {"host status on a report line",
         true,
         R"([{"match": "^RP 2", "status": 4}])",
         1,
         {"RP 1", "RP 2", "RP 3"},
         {},
         true,
         {}},
        {"host status on the SF line", true, R"([{"match": "^SF", "status": 4}])", 1, {"RP 1"}, {}, true, {}},
        {"distance, refused report line",
         true,
         R"([{"match": "^RP 2", "outcome": "terminate"}])",
         1,
         {"RP 1", "RP 2"},
         {},
         false,
         {}},
        {"angle, refused report line",
         false,
         R"([{"match": "^RP 2", "outcome": "terminate"}])",
         1,
         {"RP 1", "RP 2"},
         {},
         false,
         {failed}},
        // A run-time error interrupting the report's lines: shown, nothing recorded, the dialog stays.
        {"distance, run-time error on a report line",
         true,
         R"([{"match": "^RP 2", "raise": "Line not accepted"}])",
         1,
         {"RP 1", "RP 2", "RP 3"},
         {},
         false,
         {"Line not accepted"}},
        {"angle, run-time error on a report line",
         false,
         R"([{"match": "^RP 1", "raise": "Line not accepted"}])",
         4,
         {"RP 1", "RP 2"},
         {},
         false,
         {"Line not accepted"}},
        {"distance, run-time error on the SF line",
         true,
         R"([{"match": "^SF", "raise": "Line not accepted"}])",
         1,
         {"RP 1"},
         {},
         false,
         {"Line not accepted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gDesign = ReportDesign(c.likeDistance);
        RegisterFakeReport();
        FakeReport::calls.clear();
        FakeReport::result = c.reportResult;
        FakeReport::lines = c.lines;
        ASSERT_EQ(Start("Tolvane.DistanceAgent",
                        WorldWith({{"PT1", 1}, {"LN1", 3}}, "", R"({"lines": )" + c.rules + "}")),
                  VbTrue);
        messages.clear();
        windows.Script().Click("cmdOK");
        // The message box is dismissed only in cases where a message is expected.
        if (!c.shown.empty())
            windows.Script().Click("cmdButton(1)");
        Run();
        EXPECT_EQ(Recorded(), c.recorded);
        EXPECT_EQ(TranscriptHas("complete"), c.closed);
        EXPECT_EQ(test::MessageTexts(messages), c.shown);
        // Visibility is checked only when the form still exists, because a terminated dialog is
        // removed.
        if (windows.FindForm(FormName)) { // a terminated dialog is gone
            EXPECT_EQ(gDialog->Visible(), !c.closed);
        }
        EndAgent();
    }
}

// The feature library check runs before anything is sent: the message appears, nothing is posted,
// the report is never invoked and the dialog stays open.
TEST_F(RelationFrameTest, TheReportGroupStopsBeforeTheLineWhenTheFeatureLibraryIsUnusable) {
    gDesign = ReportDesign(true);
    RegisterFakeReport();
    ASSERT_EQ(Start("Tolvane.DistanceAgent",
                    WorldWith({{"PT1", 1}, {"LN1", 3}}, "", R"({"featureLibrary": {"initialize": false}})")),
              VbTrue);
    windows.Script().Click("cmdOK").Click("cmdButton(1)");
    Run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The feature library of the host application cannot be initialized.");
    EXPECT_EQ(messages[0].title, "Tolvane");
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(FakeReport::calls.empty());
    EXPECT_TRUE(gDialog->Visible());
}
