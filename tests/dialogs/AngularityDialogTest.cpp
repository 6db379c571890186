/*
 * Tests the angularity relation in two layers: the free functions that choose legal feature types,
 * pick restrictions and the host lines, and the dialog driven through a DialogSession against a
 * simulated host world. Each dialog case starts the agent on a world, queues operator steps on the
 * window script, plays them with Run and ends the agent before the next case. The checks cover
 * when OK is enabled, which keys each text box refuses, what each pick offers per viewing plane,
 * the lines posted and recorded, the sequence number kept in the registry, the host's refusals and
 * errors, decimal-comma input and the layout.
 */
#include <gtest/gtest.h>

#include "DialogSession.h"
#include "PickerState.h"
#include "dialogs/AngularityDialog.h"
#include "dialogs/AngularityRelation.h"
#include "platform/Locale.h"
#include "support/Utilities.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view Agent = "Tolvane.AngularityAgent";
constexpr std::string_view Form = "FormAngularity";
// The caption a slot's label shows while no feature fills it.
constexpr std::string_view NoFeature = "(none)";

// The second member is the host's type code; the two planes, PL1 and PL2, carry 2, the only code
// AngularityLegalTypes(0) allows.
const std::vector<sim::Feature> Shop = {{"PL1", 2}, {"LN1", 3},  {"CY1", 10},
                                        {"PL2", 2}, {"WD1", 20}, {"PT1", 1}};

class AngularityDialogTest : public DialogSession {
protected:
    AngularityDialog& Angularity() { return Dialog<AngularityDialog>(Form); }
    // The stored sequence number lives under the registry value named RelationAngularity.
    std::string StoredSequence() const { return DialogSession::StoredSequence("RelationAngularity"); }
    // Queues opening and cancelling the pick of each slot, keeping what each offers.
    void LookAtPicks(PickerState& feature, PickerState& datum) {
        // cmdFeature(0) opens the pick for the feature slot and cmdFeature(1) the one for the
        // datum; each Do runs while that pick is the active form, and cmdCancel leaves both slots
        // as they were. The steps only run at the next Run().
        windows.Script()
            .Click("cmdFeature(0)")
            .Do("feature pick", [&feature](forms::OperatorDriver& d) { feature = PickerState::Of(d); })
            .Click("cmdCancel")
            .Click("cmdFeature(1)")
            .Do("datum pick", [&datum](forms::OperatorDriver& d) { datum = PickerState::Of(d); })
            .Click("cmdCancel");
    }
};

} // namespace

// Viewing plane 0 is 3D and allows only code 2; each of the planes 1 to 3 allows the same 16
// codes, and 2 is not among them.
TEST(AngularityRelation, OnlyPlanesAreLegalIn3DAndNoPlanesInAPlane) {
    EXPECT_EQ(std::vector<int16_t>(AngularityLegalTypes(0).begin(), AngularityLegalTypes(0).end()),
              std::vector<int16_t>{2});
    for (int16_t plane = 1; plane <= 3; ++plane)
        EXPECT_EQ(
            std::vector<int16_t>(AngularityLegalTypes(plane).begin(), AngularityLegalTypes(plane).end()),
            (std::vector<int16_t>{3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
}

// The angle is sent without a leading zero and without trailing zeros ("-12.50" gives -12.5, "0.5"
// gives .5). The plane code follows only when the datum's type is not 2 and a plane is given, so
// XY with a plane datum adds nothing.
TEST(AngularityRelation, LinesCarryTheAngleAndThePlaneOnlyForANonPlaneDatum) {
    struct Case {
        const char* datum;
        int16_t type;
        const char* angle;
        const char* plane;
        const char* line;
    } cases[] = {
        {"DAT1", 3, "30", "XY", "I1 DAT1,30,XY"}, {"DAT1", 3, "30", "", "I1 DAT1,30"},
        {"XY", 2, "30", "XY", "I1 XY,30"},        {"PL1", 2, "-12.50", "", "I1 PL1,-12.5"},
        {"CY1", 10, "0.5", "ZX", "I1 CY1,.5,ZX"}, {"LN1", 3, "-0.25", "YZ", "I1 LN1,-.25,YZ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngularityLine(c.datum, c.type, c.angle, c.plane), c.line);
    EXPECT_EQ(AngularityToleranceLine("0.05"), "DV 7,2,.05");
    EXPECT_THROW(AngularityToleranceLine("-"), Error);
    EXPECT_THROW(AngularityLine("LN1", 3, "-", "XY"), Error);
    // LCID 1031 makes the comma the decimal sign; the texts are read that way and sent with a
    // point.
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    EXPECT_EQ(AngularityToleranceLine("0,05"), "DV 7,2,.05");
    EXPECT_EQ(AngularityLine("LN1", 3, "-30,5", "XY"), "I1 LN1,-30.5,XY");
}

// In the third case the feature slot gets the last legal feature, WD1, and the datum the first
// other one, LN1. PL1 and PT1 in the first case are not legal in XY, so both slots stay empty.
TEST_F(AngularityDialogTest, OKWaitsForBothSlotsAndBothTexts) {
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        std::string current;
        std::string_view feature;
        std::string_view datum;
    } cases[] = {
        {"no feature of a legal type in XY", {{"PL1", 2}, {"PT1", 1}}, "PL1", NoFeature, NoFeature},
        {"the only feature is never its own datum", {{"LN1", 3}}, "LN1", "LN1", NoFeature},
        {"the last feature and the first other", {{"LN1", 3}, {"CY1", 10}, {"WD1", 20}}, "LN1", "WD1", "LN1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(Agent, WorldWith(c.features, c.current)), VbTrue);
        AngularityDialog& dialog = Angularity();
        EXPECT_EQ(dialog.lblFeature(0).Caption(), c.feature);
        EXPECT_EQ(dialog.lblFeature(1).Caption(), c.datum);
        EXPECT_EQ(dialog.lblViewingPlane.Caption(), "XY");
        const bool filled = c.feature != NoFeature && c.datum != NoFeature;
        windows.Driver().Type("txtTolerance", ".1");
        EXPECT_FALSE(dialog.cmdOK.Enabled());
        windows.Driver().Type("txtAngle", "3");
        EXPECT_EQ(dialog.cmdOK.Enabled(), filled);
        // Two backspaces remove ".1", so the tolerance is empty again and OK turns off.
        windows.Driver().Type("txtTolerance", "\b\b");
        EXPECT_FALSE(dialog.cmdOK.Enabled());
        EndAgent();
    }
}

// Each refused key beeps once: "3-0--" loses its three minus signs to give "30", and "-1.5x" in
// the tolerance loses the minus and the x.
TEST_F(AngularityDialogTest, TheAngleTakesOneLeadingMinusAndTheToleranceNone) {
    ASSERT_EQ(Start(Agent, WorldWith(Shop, "LN1")), VbTrue);
    AngularityDialog& dialog = Angularity();
    struct Case {
        const char* box;
        const char* keys;
        const char* text;
        int beeps;
    } cases[] = {
        {"txtAngle", "-30.5", "-30.5", 0},
        {"txtAngle", "3-0--", "30", 3}, // only at the start
        {"txtAngle", "-3", "-3", 0},    // the whole text selected on focus is replaced
        {"txtTolerance", "-1.5x", "1.5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.keys);
        forms::TextBox& box = dialog.forms::Form::Get<forms::TextBox>(c.box);
        // Focus leaves and re-enters the box so that each case starts with the whole text
        // selected; that is why "-3" replaces the "30" left by the case before.
        windows.Driver().Focus("cmdHelp");
        windows.Driver().Focus(c.box);
        const int beepsBefore = system->Beeps();
        windows.Driver().Type(c.box, c.keys);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(system->Beeps() - beepsBefore, c.beeps);
    }
    // A second minus, typed at the start again, is swallowed.
    windows.Driver().Focus("cmdHelp");
    windows.Driver().Focus("txtAngle");
    windows.Driver().Type("txtAngle", "-");
    // The caret goes to the start with nothing selected, so the second minus is typed before a
    // text that already begins with one.
    dialog.txtAngle.SetSelStart(0);
    dialog.txtAngle.SetSelLength(0);
    windows.Driver().Type("txtAngle", "-");
    EXPECT_EQ(dialog.txtAngle.Text(), "-");
}

// optViewingPlane(0) is 3D: the feature pick lists only the planes and has no reference page.
// PL1's type 2 keeps the plane code out of the line.
TEST_F(AngularityDialogTest, ThreeDOffersOnlyPlanesAndSendsNoPlaneCode) {
    ASSERT_EQ(Start(Agent, WorldWith(Shop, "PL2")), VbTrue);
    AngularityDialog& dialog = Angularity();
    PickerState feature, datum;
    windows.Script().Click("optViewingPlane(0)");
    LookAtPicks(feature, datum);
    windows.Script().Type("txtTolerance", "0.05").Type("txtAngle", "30").Click("cmdOK");
    Run();
    EXPECT_EQ(dialog.lblViewingPlane.Caption(), "");
    EXPECT_EQ(feature.rows, (std::vector<std::string>{"PL1", "PL2"}));
    EXPECT_EQ(feature.measures, (std::vector<std::string>{"Plane", "OffsetPlane"}));
    EXPECT_FALSE(feature.referencePage);
    EXPECT_EQ(feature.selected, "");
    EXPECT_EQ(datum.rows, (std::vector<std::string>{"PL1", "PL2"}));
    EXPECT_TRUE(datum.measures.empty());
    // All references except 0 are offered, matching AngularityPick(1, 0), which disables only
    // reference 0.
    EXPECT_EQ(datum.references, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(datum.selected, "PL1");
    EXPECT_EQ(Posted(), (std::vector<std::string>{"DV 7,2,.05", "I1 PL1,30"}));
    EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | Compute_ANGR1 | DV 7,2,.05 | I1 PL1,30"});
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_TRUE(TranscriptHas("complete"));
}

// The datum references are those left over from AngularityPick(1, plane): for XY, 0, 3, 4, 5 and 6
// are disabled, leaving 1 and 2. The feature pick lists only the non-plane features legal in a
// plane; PT1 and the planes are left out.
TEST_F(AngularityDialogTest, PicksInAPlaneLeaveOutPlanesAndTheNormalAxis) {
    struct Case {
        const char* option;
        std::vector<int16_t> datumReferences;
    } cases[] = {
        {"optViewingPlane(1)", {1, 2}},
        {"optViewingPlane(2)", {2, 3}},
        {"optViewingPlane(3)", {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_EQ(Start(Agent, WorldWith(Shop, "CY1")), VbTrue);
        PickerState feature, datum;
        windows.Script().Click("optViewingPlane(0)").Click(c.option);
        LookAtPicks(feature, datum);
        Run();
        EXPECT_EQ(feature.rows, (std::vector<std::string>{"LN1", "CY1", "WD1"}));
        EXPECT_EQ(feature.measures,
                  (std::vector<std::string>{"Line", "Cylinder", "Cone", "StepCylinder", "Width"}));
        EXPECT_FALSE(feature.referencePage);
        EXPECT_TRUE(datum.measures.empty());
        EXPECT_EQ(datum.references, c.datumReferences);
        EXPECT_EQ(datum.selected, "LN1");
        EndAgent();
    }
}

TEST(AngularityRelation, PickRestrictionsBySlotAndPlane) {
    // In 3D the feature slot disables measures 1 to 9 and removes the reference page, which is why
    // feature.referencePage is false above.
    const PickRestriction feature3D = AngularityPick(0, 0);
    EXPECT_EQ(feature3D.disabledMeasures, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(feature3D.referencePageRemoved);
    const PickRestriction datumXY = AngularityPick(1, 1);
    EXPECT_EQ(datumXY.disabledReferences, (std::vector<int16_t>{0, 4, 5, 6, 3}));
    EXPECT_FALSE(datumXY.referencePageRemoved);
    EXPECT_EQ(AngularityPick(1, 0).disabledReferences, std::vector<int16_t>{0});
    EXPECT_EQ(AngularityPick(1, 0).disabledMeasures.size(), 11u);
}

// With host version "0" the feature pick lists no features, while the datum pick still lists the
// three features legal in XY.
TEST_F(AngularityDialogTest, AHostWithoutVersionOffersOnlyMeasuringForTheFeature) {
    sim::World world = WorldWith(Shop, "CY1");
    world.hostVersion = "0";
    ASSERT_EQ(Start(Agent, std::move(world)), VbTrue);
    PickerState feature, datum;
    LookAtPicks(feature, datum);
    Run();
    EXPECT_TRUE(feature.rows.empty());
    EXPECT_EQ(datum.rows.size(), 3u);
}

// A reference-frame plane such as YZ has type 2 and gets no plane code; a line datum carries the
// code of the chosen plane.
TEST_F(AngularityDialogTest, ThePlaneCodeFollowsTheDatumsType) {
    struct Case {
        const char* what;
        const char* option;
        std::string datum;
        int16_t datumType;
        std::string line;
    } cases[] = {
        {"line datum in XY", "optViewingPlane(1)", "LN1", 3, "I1 LN1,-30,XY"},
        {"line datum in ZX", "optViewingPlane(3)", "LN1", 3, "I1 LN1,-30,ZX"},
        {"reference-frame plane as datum", "optViewingPlane(1)", "YZ", 2, "I1 YZ,-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(Agent, WorldWith(Shop, "WD1")), VbTrue);
        windows.Script()
            .Click("optViewingPlane(0)")
            .Click(c.option)
            .Click("cmdFeature(1)")
            .Do("the select dialog answers the datum",
                [&](forms::OperatorDriver&) {
                    // Stands in for the select dialog: it fills the datum slot directly, then
                    // unloads the active pick form as the select dialog would.
                    Angularity().SetFeature(c.datum, c.datumType);
                    windows.ActiveForm()->UnloadForm();
                })
            .Type("txtTolerance", "1")
            .Type("txtAngle", "-30")
            .Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), (std::vector<std::string>{"DV 7,2,1", c.line}));
        EndAgent();
    }
}

// A recall line "RF CY1" comes first only when the current feature is not the chosen one. The
// number stored before is raised by one and recorded, so 6 gives Compute_ANGR7 and stores 7, and
// an empty store gives 1. Host status 3 after the DV or I1 line leaves the run unrecorded; after
// RF it is not looked at. The stored number still moves on in every case, as the stored 2 that
// becomes 3 shows.
TEST_F(AngularityDialogTest, RecallOrderAndWhatIsRecorded) {
    struct Case {
        const char* what;
        std::string current;
        std::string stored;
        std::string rules;
        std::vector<std::string> posted;
        std::vector<std::string> recorded;
        std::string afterward;
    } cases[] = {
        {"feature current",
         "CY1",
         "",
         "[]",
         {"DV 7,2,.05", "I1 LN1,45,XY"},
         {"3 | Compute_ANGR1 | DV 7,2,.05 | I1 LN1,45,XY"},
         "1"},
        {"another feature current",
         "WD1",
         "RelationAngularity=6\r\n",
         "[]",
         {"RF CY1", "DV 7,2,.05", "I1 LN1,45,XY"},
         {"3 | Compute_ANGR7 | RF CY1 | DV 7,2,.05 | I1 LN1,45,XY"},
         "7"},
        {"host error after the tolerance line",
         "CY1",
         "RelationAngularity=2\r\n",
         R"([{"match": "^DV", "status": 3}])",
         {"DV 7,2,.05", "I1 LN1,45,XY"},
         {},
         "3"},
        {"host error after the evaluation line",
         "CY1",
         "",
         R"([{"match": "^I1", "status": 3}])",
         {"DV 7,2,.05", "I1 LN1,45,XY"},
         {},
         "1"},
        {"host error after the recall is not looked at",
         "WD1",
         "",
         R"([{"match": "^RF", "status": 3}])",
         {"RF CY1", "DV 7,2,.05", "I1 LN1,45,XY"},
         {"3 | Compute_ANGR1 | RF CY1 | DV 7,2,.05 | I1 LN1,45,XY"},
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third text is the stored registry content and the fourth the world's host line
        // rules.
        ASSERT_EQ(Start(Agent, WorldWithSequences({{"CY1", 10}, {"LN1", 3}, {"WD1", 20}}, c.current, c.stored,
                                                  R"({"lines": )" + c.rules + "}")),
                  VbTrue);
        // The last feature is the current one in the world: choose the feature explicitly.
        windows.Script()
            .Click("cmdFeature(0)")
            .Pick("lvFeatures", "CY1")
            .Click("cmdOK")
            .Click("cmdFeature(1)")
            .Pick("lvFeatures", "LN1")
            .Click("cmdOK")
            .Type("txtTolerance", "0.05")
            .Type("txtAngle", "45")
            .Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(Recorded(), c.recorded);
        EXPECT_EQ(StoredSequence(), c.afterward);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Angularity().Result(), 1);
        EXPECT_FALSE(Angularity().Visible());
        EndAgent();
    }
}

TEST_F(AngularityDialogTest, ARefusedLineClosesUnrecordedAndLeavesTheNumberUnused) {
    // TerminateOn makes the host refuse the first line that matches; RF, DV and I1 each get a
    // turn, and ExpectRefusedRun checks that the stored 4 is still there afterward.
    for (const char* refused : {"^RF", "^DV", "^I1"}) {
        SCOPED_TRACE(refused);
        messages.clear();
        // The last feature WD1 is not the current one: it is recalled first.
        ASSERT_EQ(Start(Agent, WorldWithSequences({{"CY1", 10}, {"LN1", 3}, {"WD1", 20}}, "CY1",
                                                  "RelationAngularity=4\r\n", TerminateOn(refused))),
                  VbTrue);
        windows.Script()
            .Type("txtTolerance", "1")
            .Type("txtAngle", "2")
            .Click("cmdOK")
            .Click("cmdButton(1)"); // message 121068
        Run();
        ExpectRefusedRun("RelationAngularity", "4");
        EndAgent();
    }
}

TEST_F(AngularityDialogTest, DecimalCommaTextsAreSentInTheHostsForm) {
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    ASSERT_EQ(Start(Agent, WorldWith({{"LN1", 3}, {"CY1", 10}}, "CY1")), VbTrue);
    windows.Script().Type("txtTolerance", "0,05").Type("txtAngle", "-12,5").Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), (std::vector<std::string>{"DV 7,2,.05", "I1 LN1,-12.5,XY"}));
}

TEST_F(AngularityDialogTest, ATextThatDoesNotConvertIsShownAndTheDialogCloses) {
    ASSERT_EQ(Start(Agent, WorldWith({{"LN1", 3}, {"CY1", 10}}, "CY1")), VbTrue);
    // "-" does not convert as an angle: the tolerance line has already been posted, the I1 line
    // never is, one message is shown, and the dialog still closes with result 1.
    windows.Script().Type("txtTolerance", "1").Type("txtAngle", "-").Click("cmdOK").Click("cmdButton(1)");
    Run();
    EXPECT_EQ(Posted(), std::vector<std::string>{"DV 7,2,1"});
    EXPECT_TRUE(Recorded().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Angularity().Result(), 1);
    EXPECT_TRUE(TranscriptHas("complete"));
}

TEST_F(AngularityDialogTest, CoreDataUnavailableAtStartShowsTheMessageAndNoDialog) {
    sim::World world = WorldWith(Shop, "CY1");
    world.coreDataAvailable = false;
    // The answer to the message is queued before Start because the message is shown during Start;
    // Start still returns VbTrue, and the form never stays loaded.
    windows.Script().Click("cmdButton(1)");
    EXPECT_EQ(Start(Agent, std::move(world)), VbTrue);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The core data of the host application cannot be initialized.");
    forms::Form* form = windows.FindForm(Form);
    EXPECT_TRUE(form == nullptr || !form->IsLoaded());
}

// The same relations hold in desk and large format. Each pick button is a square as high as the
// tolerance box and sits at its label's right edge, and the datum button is placed from the left
// of the plane label.
TEST_F(AngularityDialogTest, LayoutJoinsTheDatumButtonToThePlaneCode) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "desk");
        sim::World world = WorldWith(Shop, "CY1");
        world.largeFormat = Variant(large);
        ASSERT_EQ(Start(Agent, std::move(world)), VbTrue);
        AngularityDialog& d = Angularity();
        const auto bottom = [](const forms::Control& c) { return c.Top() + c.Height(); };
        const auto right = [](const forms::Control& c) { return c.Left() + c.Width(); };
        const int32_t h = d.txtTolerance.Height();
        for (int16_t slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(d.lblFeature(slot).Top(), bottom(d.lblFeatureTitle) + 60);
            EXPECT_EQ(d.lblFeature(slot).Height(), h);
            EXPECT_EQ(d.cmdFeature(slot).Width(), h);
            EXPECT_EQ(d.cmdFeature(slot).Left(), right(d.lblFeature(slot)));
        }
        EXPECT_EQ(d.cmdFeature(1).Left(), d.lblViewingPlane.Left() - h + 2 * 15);
        EXPECT_EQ(d.lblViewingPlane.Top(), d.lblFeature(0).Top());
        EXPECT_EQ(d.txtTolerance.Top(), d.lblFeature(0).Top());
        // The main picture ends 210 below the angle box, and Help sits 180 below the picture.
        EXPECT_EQ(d.picMain.Height(), bottom(d.txtAngle) + 210);
        EXPECT_EQ(d.cmdHelp.Top(), bottom(d.picMain) + 180);
        EXPECT_EQ(d.HelpContextID(), 17001);
        EXPECT_EQ(d.Caption(), "Angularity");
        EndAgent();
    }
}
