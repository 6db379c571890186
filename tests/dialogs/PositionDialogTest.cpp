/*
 * Tests the position relation at two levels. The free functions from PositionRelation (legal type
 * lists, orientation and plane rules, completeness of the seven entry texts and the host line) are
 * checked directly. PositionDialog is then driven through DialogSession, which starts the agent
 * against a simulated world, replays queued operator actions with Run, and exposes what was posted
 * to the host, what was recorded, what was stored and which messages appeared. A dialog test calls
 * Start, queues clicks and typing, runs them, and inspects controls or host traffic. It then calls
 * EndAgent before any further Start in the same test.
 */
#include <gtest/gtest.h>

#include "DialogSession.h"
#include "PickerState.h"
#include "dialogs/PositionDialog.h"
#include "dialogs/PositionRelation.h"
#include "platform/Locale.h"
#include "support/Utilities.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view Agent = "Tolvane.PositionAgent";
constexpr std::string_view Form = "FormPosition";
// Caption that a feature slot shows when no legal feature fills it.
constexpr std::string_view NoFeature = "(none)";

// Position looks the form up by name on each call, so a test that restarts the agent must call it
// again rather than keep an earlier reference. StoredSequence reads the number stored under
// "RelationPosition", which is the number that follows "Compute_POSN" in recorded entries.
class PositionDialogTest : public DialogSession {
protected:
    PositionDialog& Position() { return Dialog<PositionDialog>(Form); }
    std::string StoredSequence() const { return DialogSession::StoredSequence("RelationPosition"); }
};

} // namespace

// The lists are compared as whole vectors, so order counts as much as content. The in-plane list
// ends 18, 17, 16 rather than ascending. The 3-D list is the same list with 2 appended at its end,
// not sorted in.
TEST(PositionRelation, LegalListsKeepTheirOrderAndAddPlanesIn3D) {
    // Copies the returned span into a vector so that EXPECT_EQ can compare and print it.
    const auto list = [](bool planes) {
        const std::span<const int16_t> types = PositionLegalTypes(planes);
        return std::vector<int16_t>(types.begin(), types.end());
    };
    const std::vector<int16_t> inPlane = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 17, 16};
    EXPECT_EQ(list(false), inPlane);
    std::vector<int16_t> spatial = inPlane;
    spatial.push_back(2);
    EXPECT_EQ(list(true), spatial);
}

// The second argument 0 is 3-D and 1 is XY, as the field names shownIn3D and shownInXY say.
// Without a type, orientation is shown only in 3-D. ForcesPlane is asked only when a type exists,
// and it is expected never to force anything when already in XY.
TEST(PositionRelation, OrientationAndPlaneRulesByType) {
    struct Case {
        std::optional<int16_t> type;
        bool shownIn3D, shownInXY, forcesXY;
    } cases[] = {
        {std::nullopt, true, false, false},
        {1, false, false, true},
        {3, true, true, false},
        {4, false, false, true},
        {6, false, false, true},
        {7, false, false, false},
        {9, false, false, false},
        {10, true, true, false},
        {15, true, true, false},
        {16, false, false, true},
        {18, false, false, true},
        {2, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? std::to_string(*c.type) : "none");
        EXPECT_EQ(OrientationShown(c.type, 0), c.shownIn3D);
        EXPECT_EQ(OrientationShown(c.type, 1), c.shownInXY);
        if (c.type) {
            EXPECT_EQ(ForcesPlane(*c.type, 0), c.forcesXY);
            EXPECT_FALSE(ForcesPlane(*c.type, 1));
        }
    }
}

// The seven entries are X, Y and Z nominal, then I, J and K, then the tolerance, as the line test
// below shows. Plane 0 needs all three coordinates, XY needs X and Y, YZ needs Y and Z, and ZX
// needs Z and X. The tolerance is always needed. With orientation, the direction must have a
// nonzero component inside the plane: in XY, (0,0,1) fails while (1,0,0) passes. Every non-empty
// text must convert, even one the plane does not need.
TEST(PositionRelation, EntriesCompleteByPlane) {
    struct Case {
        const char* what;
        PositionEntries entries;
        std::optional<int16_t> type;
        int16_t plane;
        bool orientation;
        bool complete;
    } cases[] = {
        {"3-D point", {"1", "2", "3", "", "", "", ".1"}, 1, 0, false, true},
        {"3-D without Z", {"1", "2", "", "", "", "", ".1"}, 1, 0, false, false},
        {"no tolerance", {"1", "2", "3", "", "", "", ""}, 1, 0, false, false},
        {"XY circle without Z", {"1", "2", "", "", "", "", ".1"}, 4, 1, false, true},
        {"XY cylinder along Z", {"1", "2", "", "0", "0", "1", ".1"}, 10, 1, true, false},
        {"XY cylinder with I", {"1", "2", "", "1", "0", "0", ".1"}, 10, 1, true, true},
        {"YZ line with J", {"", "2", "3", "0", "1", "0", ".1"}, 3, 2, true, true},
        {"YZ line along X", {"", "2", "3", "1", "0", "0", ".1"}, 3, 2, true, false},
        {"YZ without Y", {"1", "", "3", "", "", "", ".1"}, 4, 2, false, false},
        {"ZX cone with K", {"1", "", "3", "0", "0", "1", ".1"}, 13, 3, true, true},
        {"ZX cone along Y", {"1", "", "3", "0", "1", "0", ".1"}, 13, 3, true, false},
        {"ZX without X", {"", "2", "3", "", "", "", ".1"}, 4, 3, false, false},
        {"orientation all zero", {"1", "2", "3", "0", "0", "0", ".1"}, 2, 0, true, false},
        {"orientation with an empty box", {"1", "2", "3", "1", "", "0", ".1"}, 2, 0, true, false},
        {"a value that does not convert", {"1", "2", "3", "-", "0", "1", ".1"}, 2, 0, true, false},
        {"every value is read", {"1", "2", "", "1", "-", "0", ".1"}, 10, 1, true, false},
        {"every value is read in 3-D", {"1", "2", "3", "1", "0", "-", ".1"}, 10, 0, true, false},
        {"the pair of an axis read although empty", {"1", "2", "", "", "", "", ".1"}, 10, 1, false, false},
    };
    // SCOPED_TRACE labels any failure with the case's description, so the table can stay one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PositionEntriesComplete(c.entries, c.type, c.plane, c.orientation), c.complete);
    }
}

// Empty boxes are written as 0, and a leading zero is dropped, so -0.5 becomes -.5. The V block
// appears only with orientation. The plane code comes only for planes 1 to 3 and sits before the T
// block. For example, {"", "-0.5", "3", "", "1", "", "0.05"} with orientation on plane 2 becomes
// "I5 0,-.5,3,V0,1,0,YZ,T.05".
TEST(PositionRelation, LinesCarryZerosForEmptyBoxesAndThePlaneBeforeTheTolerance) {
    struct Case {
        PositionEntries entries;
        bool orientation;
        int16_t plane;
        const char* line;
    } cases[] = {
        {{"10", "20", "0", "0", "0", "1", "2"}, true, 0, "I5 10,20,0,V0,0,1,T2"},
        {{"10", "20", "", "", "", "", "1.5"}, false, 1, "I5 10,20,0,XY,T1.5"},
        {{"", "-0.5", "3", "", "1", "", "0.05"}, true, 2, "I5 0,-.5,3,V0,1,0,YZ,T.05"},
        {{"1", "", "2", "", "", "", "1"}, false, 3, "I5 1,0,2,ZX,T1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionLine(PositionValues(c.entries), c.entries, c.orientation, c.plane), c.line);
    // From here to the end of the test the locale is LCID 1031. Comma texts are parsed in that
    // locale, but the line is still written with a point: "1,5" becomes 1.5.
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    const PositionEntries comma{"1,5", "-0,25", "", "", "", "", "0,05"};
    EXPECT_EQ(PositionLine(PositionValues(comma), comma, false, 1), "I5 1.5,-.25,0,XY,T.05");
    // A text that does not convert makes PositionValues throw Error instead of reading as zero.
    EXPECT_THROW(PositionValues({"-", "", "", "", "", "", ""}), Error);
}

// As loaded, the dialog is in XY: the Z box is disabled and gets the button-face background. YZ
// disables X, and ZX disables Y. Texts typed before a switch survive every switch, the picture
// stays hidden, and planes are not allowed in any in-plane mode.
TEST_F(PositionDialogTest, ThePlaneSetsThePositionBoxesAndKeepsTheirTexts) {
    ASSERT_EQ(Start(Agent, WorldWith({{"PT1", 1}, {"CY1", 10}}, "PT1")), VbTrue);
    PositionDialog& dialog = Position();
    struct Case {
        const char* option; // nullptr: as loaded
        const char* code;
        bool picture, x, y, z;
    } cases[] = {
        {nullptr, "XY", false, true, true, false},
        {"optViewingPlane(2)", "YZ", false, false, true, true},
        {"optViewingPlane(3)", "ZX", false, true, false, true},
    };
    // Typed once before the loop, so each plane change is checked against the same two texts.
    windows.Driver().Type("txtXNominal", "1");
    windows.Driver().Type("txtYNominal", "2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.option)
            windows.Driver().Click(c.option);
        EXPECT_EQ(dialog.lblViewingPlane.Caption(), c.code);
        EXPECT_EQ(dialog.imgTolerance.Visible(), c.picture);
        const std::pair<forms::TextBox*, bool> boxes[] = {
            {&dialog.txtXNominal, c.x}, {&dialog.txtYNominal, c.y}, {&dialog.txtZNominal, c.z}};
        for (const auto& [box, enabled] : boxes) {
            EXPECT_EQ(box->Enabled(), enabled) << box->Name();
            EXPECT_EQ(box->BackColor(), enabled ? forms::SysWindowBackground : forms::SysButtonFace)
                << box->Name();
        }
        EXPECT_EQ(dialog.txtXNominal.Text(), "1");
        EXPECT_EQ(dialog.txtYNominal.Text(), "2");
        EXPECT_FALSE(dialog.PlanesAllowed());
    }
    // 3-D with a cylinder first in the list: everything enabled, the picture shown, planes allowed.
    ASSERT_EQ(dialog.lblFeature(0).Caption(), "PT1");
    EndAgent();
    // The restart puts the cylinder first so that it keeps slot 0 in 3-D. In 3-D the plane label
    // is empty, the picture is shown, Z is enabled and planes are allowed.
    ASSERT_EQ(Start(Agent, WorldWith({{"CY1", 10}, {"PT1", 1}}, "CY1")), VbTrue);
    windows.Driver().Click("optViewingPlane(0)");
    PositionDialog& spatial = Position();
    EXPECT_EQ(spatial.lblViewingPlane.Caption(), "");
    EXPECT_TRUE(spatial.imgTolerance.Visible());
    EXPECT_TRUE(spatial.txtZNominal.Enabled());
    EXPECT_EQ(spatial.txtZNominal.BackColor(), forms::SysWindowBackground);
    EXPECT_TRUE(spatial.PlanesAllowed());
}

// Slot 0 starts with the first feature of the list. 3-D is clicked before any pick. A circle first
// in the list sends the plane back to XY. Picking a point, circle or ellipse in 3-D moves the
// plane to XY, and slot 0 and the orientation frame still show the cylinder. A picked sphere stays
// in 3-D, takes the slot, and hides the orientation frame.
TEST_F(PositionDialogTest, PointLikeFeaturesMoveThePlaneFrom3DToXY) {
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        const char* chosen; // the operator's pick in 3-D; empty: none
        int16_t plane;
        std::string feature;
        bool orientation;
    } cases[] = {
        {"a cylinder stays in 3-D", {{"CY1", 10}, {"CIR1", 4}}, "", 0, "CY1", true},
        {"a circle first in the list sends 3-D back to XY", {{"CIR1", 4}, {"CY1", 10}}, "", 1, "CIR1", false},
        {"a point chosen in 3-D", {{"CY1", 10}, {"PT1", 1}}, "PT1", 1, "CY1", true},
        {"a circle chosen in 3-D", {{"CY1", 10}, {"CIR1", 4}}, "CIR1", 1, "CY1", true},
        {"an ellipse chosen in 3-D", {{"CY1", 10}, {"EL1", 17}}, "EL1", 1, "CY1", true},
        {"a sphere chosen in 3-D stays", {{"CY1", 10}, {"SP1", 7}}, "SP1", 0, "SP1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument names the current feature, here always the first of the list.
        ASSERT_EQ(Start(Agent, WorldWith(c.features, c.features[0].name)), VbTrue);
        windows.Script().Click("optViewingPlane(0)");
        // An empty chosen string, tested by its first character, means no pick is scripted.
        if (*c.chosen)
            windows.Script().Click("cmdFeature(0)").Pick("lvFeatures", c.chosen).Click("cmdOK");
        Run();
        PositionDialog& dialog = Position();
        EXPECT_TRUE(dialog.optViewingPlane(c.plane).Value());
        EXPECT_EQ(dialog.lblFeature(0).Caption(), c.feature);
        EXPECT_EQ(dialog.fraNomOrient.Visible(), c.orientation);
        EndAgent();
    }
}

TEST_F(PositionDialogTest, AnAxisInAPlaneNeedsADirectionWithAComponentInIt) {
    ASSERT_EQ(Start(Agent, WorldWith({{"CY1", 10}}, "CY1")), VbTrue);
    PositionDialog& dialog = Position();
    EXPECT_TRUE(dialog.fraNomOrient.Visible());
    auto& driver = windows.Driver();
    driver.Type("txtXNominal", "10");
    driver.Type("txtYNominal", "20");
    driver.Type("txtTolerance", "1");
    driver.Type("txtINominal", "0");
    driver.Type("txtJNominal", "0");
    driver.Type("txtKNominal", "1");
    EXPECT_FALSE(dialog.cmdOK.Enabled());
    // The leading "\b" erases the existing "0", so the box ends up holding "1" rather than "01".
    driver.Type("txtINominal", "\b1");
    EXPECT_TRUE(dialog.cmdOK.Enabled());
    // A text that does not convert disables OK.
    driver.Type("txtJNominal", "\b-");
    EXPECT_FALSE(dialog.cmdOK.Enabled());
    driver.Type("txtJNominal", "\b0");
    EXPECT_TRUE(dialog.cmdOK.Enabled());
    driver.Click("cmdOK");
    Run();
    // Z was never typed, so it is written as 0. The XY code precedes the tolerance, and 1 is
    // written as T1.
    EXPECT_EQ(Posted(), std::vector<std::string>{"I5 10,20,0,V1,0,1,XY,T1"});
}

// Z is typed while in YZ. Switching to XY disables the Z box but keeps its text, and -5 is still
// sent and recorded.
TEST_F(PositionDialogTest, AZTypedIn3DIsSentAfterTheChangeToXY) {
    ASSERT_EQ(Start(Agent, WorldWith({{"PT1", 1}, {"CIR1", 4}}, "PT1")), VbTrue);
    windows.Script()
        .Click("optViewingPlane(2)")
        .Type("txtZNominal", "-5")
        .Click("optViewingPlane(1)")
        .Type("txtXNominal", "10")
        .Type("txtYNominal", "20")
        .Type("txtTolerance", "0.5")
        .Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), std::vector<std::string>{"I5 10,20,-5,XY,T.5"});
    // The recorded entry joins its elements with " | ": the leading 3, the label with its Compute_
    // prefix, then the line. POSN1 is used because no number was stored.
    EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | Compute_POSN1 | I5 10,20,-5,XY,T.5"});
}

// The only feature is a plane (type 2), which is legal only in 3-D. In XY the slot shows none, and
// OK stays disabled even with every box filled.
TEST_F(PositionDialogTest, WithoutFeaturesOKStaysDisabledAndOrientationFollows3D) {
    ASSERT_EQ(Start(Agent, WorldWith({{"PL1", 2}})), VbTrue);
    PositionDialog& dialog = Position();
    EXPECT_EQ(dialog.lblFeature(0).Caption(), NoFeature);
    EXPECT_FALSE(dialog.fraNomOrient.Visible());
    for (const char* box : {"txtXNominal", "txtYNominal", "txtTolerance"})
        windows.Driver().Type(box, "1");
    EXPECT_FALSE(dialog.cmdOK.Enabled());
    // In 3-D the plane is legal and fills the slot; its orientation is asked for.
    windows.Driver().Click("optViewingPlane(0)");
    EXPECT_EQ(dialog.lblFeature(0).Caption(), "PL1");
    EXPECT_TRUE(dialog.fraNomOrient.Visible());
    EndAgent();
    // With an empty world the 3-D orientation frame is shown without any feature, matching
    // OrientationShown(nullopt, 0), and ZX hides it again.
    ASSERT_EQ(Start(Agent, WorldWith({})), VbTrue);
    windows.Driver().Click("optViewingPlane(0)");
    EXPECT_EQ(Position().lblFeature(0).Caption(), NoFeature);
    EXPECT_TRUE(Position().fraNomOrient.Visible());
    windows.Driver().Click("optViewingPlane(3)");
    EXPECT_FALSE(Position().fraNomOrient.Visible());
}

// The number after POSN is the stored number plus one, or 1 when none was stored, and it becomes
// the stored number afterward. When the current feature differs from slot 0, "RF CY1" is sent
// before the I5 line. Status 4 on I5 records nothing but still advances the number to 9. Status 4
// on RF does not stop the I5 line or its recording. In every case there is no message, the result
// is 1 and completion is reported.
TEST_F(PositionDialogTest, RecallAndSequenceNumbers) {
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
         {"I5 10,20,0,V0,0,1,T2"},
         {"3 | Compute_POSN1 | I5 10,20,0,V0,0,1,T2"},
         "1"},
        {"another feature current",
         "CIR1",
         "RelationPosition=8\r\n",
         "[]",
         {"RF CY1", "I5 10,20,0,V0,0,1,T2"},
         {"3 | Compute_POSN9 | RF CY1 | I5 10,20,0,V0,0,1,T2"},
         "9"},
        {"host error",
         "CY1",
         "RelationPosition=8\r\n",
         R"([{"match": "^I5", "status": 4}])",
         {"I5 10,20,0,V0,0,1,T2"},
         {},
         "9"},
        {"host error after the recall is not looked at",
         "CIR1",
         "",
         R"([{"match": "^RF", "status": 4}])",
         {"RF CY1", "I5 10,20,0,V0,0,1,T2"},
         {"3 | Compute_POSN1 | RF CY1 | I5 10,20,0,V0,0,1,T2"},
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // WorldWithSequences takes the features, the current feature, the stored sequence text and
        // the host's line rules as JSON.
        ASSERT_EQ(Start(Agent, WorldWithSequences({{"CY1", 10}, {"CIR1", 4}}, c.current, c.stored,
                                                  R"({"lines": )" + c.rules + "}")),
                  VbTrue);
        windows.Script()
            .Click("optViewingPlane(0)")
            .Type("txtXNominal", "10")
            .Type("txtYNominal", "20")
            .Type("txtZNominal", "0")
            .Type("txtINominal", "0")
            .Type("txtJNominal", "0")
            .Type("txtKNominal", "1")
            .Type("txtTolerance", "2")
            .Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(Recorded(), c.recorded);
        EXPECT_EQ(StoredSequence(), c.afterward);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Position().Result(), 1);
        EXPECT_TRUE(TranscriptHas("complete"));
        EndAgent();
    }
}

// A terminate outcome on either line ends the run without a recording. ExpectRefusedRun checks
// that the stored number stays 5.
TEST_F(PositionDialogTest, ARefusedLineClosesUnrecordedAndLeavesTheNumberUnused) {
    for (const char* refused : {"^RF", "^I5"}) {
        SCOPED_TRACE(refused);
        messages.clear();
        const std::string rules =
            std::string(R"({"lines": [{"match": ")") + refused + R"(", "outcome": "terminate"}]})";
        // The current feature PT9 differs from the slot's CIR1, so an RF line precedes I5, and
        // both refusal points are reached.
        ASSERT_EQ(Start(Agent, WorldWithSequences({{"CIR1", 4}}, "PT9", "RelationPosition=5\r\n",
                                                  TerminateOn(refused))),
                  VbTrue);
        windows.Script()
            .Type("txtXNominal", "1")
            .Type("txtYNominal", "2")
            .Type("txtTolerance", "3")
            .Click("cmdOK")
            .Click("cmdButton(1)"); // message 121068
        Run();
        ExpectRefusedRun("RelationPosition", "5");
        EndAgent();
    }
}

// In XY the plane is missing from the rows, no row is preselected, and the reference-frame page is
// absent. Nine gallery buttons are enabled, none of them "Plane". In 3-D the plane is listed and
// eleven buttons are enabled. Picking it fills slot 0 with type 2.
TEST_F(PositionDialogTest, ThePickOffersPlanesOnlyIn3DAndNeverTheReferenceFrame) {
    ASSERT_EQ(Start(Agent, WorldWith({{"CY1", 10}, {"PL1", 2}, {"PT1", 1}}, "CY1")), VbTrue);
    PickerState inPlane, spatial;
    windows.Script()
        .Click("cmdFeature(0)")
        .Do("XY pick", [&](forms::OperatorDriver& d) { inPlane = PickerState::Of(d); })
        .Click("cmdCancel")
        .Click("optViewingPlane(0)")
        .Click("cmdFeature(0)")
        .Do("3-D pick", [&](forms::OperatorDriver& d) { spatial = PickerState::Of(d); })
        .Pick("lvFeatures", "PL1")
        .Click("cmdOK");
    Run();
    EXPECT_EQ(inPlane.rows, (std::vector<std::string>{"CY1", "PT1"}));
    EXPECT_EQ(inPlane.selected, "");
    EXPECT_FALSE(inPlane.referencePage);
    EXPECT_EQ(std::count(inPlane.measures.begin(), inPlane.measures.end(), "Plane"), 0);
    EXPECT_EQ(inPlane.measures.size(), 9u);
    EXPECT_EQ(spatial.rows, (std::vector<std::string>{"CY1", "PL1", "PT1"}));
    EXPECT_EQ(spatial.selected, "");
    EXPECT_EQ(spatial.measures.size(), 11u);
    EXPECT_EQ(Position().lblFeature(0).Caption(), "PL1");
    EXPECT_EQ(Position().Slots().Choice(0).value_or(FeatureChoice{}).type, 2);
}

// Under LCID 1031 the comma texts are sent with points and without leading zeros, and the untyped
// Z is sent as 0.
TEST_F(PositionDialogTest, DecimalCommaTextsAreSentInTheHostsForm) {
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    ASSERT_EQ(Start(Agent, WorldWith({{"CIR1", 4}}, "CIR1")), VbTrue);
    windows.Script()
        .Type("txtXNominal", "10,5")
        .Type("txtYNominal", "-0,25")
        .Type("txtTolerance", "0,05")
        .Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), std::vector<std::string>{"I5 10.5,-.25,0,XY,T.05"});
}

// Without core data the dialog still opens silently. Only OK shows the message, followed by the
// failed step's error. Nothing is posted or recorded, and the result is still 1.
TEST_F(PositionDialogTest, CoreDataIsInitialisedOnFirstUse) {
    sim::World world = WorldWith({{"CIR1", 4}}, "CIR1");
    world.coreDataAvailable = false;
    ASSERT_EQ(Start(Agent, std::move(world)), VbTrue);
    EXPECT_TRUE(Position().Visible());
    EXPECT_TRUE(messages.empty());
    windows.Script()
        .Type("txtXNominal", "1")
        .Type("txtYNominal", "2")
        .Type("txtTolerance", "3")
        .Click("cmdOK")
        .Click("cmdButton(1)")  // message 121066
        .Click("cmdButton(1)"); // the failed step's error
    Run();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "The core data of the host application cannot be initialized.");
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(Position().Result(), 1);
}

// The feature label sits 60 below its title. The feature label, plane label and tolerance box
// share one top, and the labels take the tolerance box's height. The feature button is square with
// that height and starts at the label's right edge. The position frame ends at least 120 above
// picMain's bottom. Help sits 180 below picMain and is right-aligned with it.
TEST_F(PositionDialogTest, LayoutKeepsTheDesignedFrameAndLinesUpTheToleranceRow) {
    ASSERT_EQ(Start(Agent, WorldWith({{"CIR1", 4}}, "CIR1")), VbTrue);
    PositionDialog& d = Position();
    const auto bottom = [](const forms::Control& c) { return c.Top() + c.Height(); };
    const auto right = [](const forms::Control& c) { return c.Left() + c.Width(); };
    const int32_t h = d.txtTolerance.Height();
    EXPECT_EQ(d.lblFeature(0).Top(), bottom(d.lblFeatureTitle) + 60);
    EXPECT_EQ(d.lblFeature(0).Height(), h);
    EXPECT_EQ(d.lblViewingPlane.Height(), h);
    EXPECT_EQ(d.lblViewingPlane.Top(), d.lblFeature(0).Top());
    EXPECT_EQ(d.txtTolerance.Top(), d.lblFeature(0).Top());
    EXPECT_EQ(d.cmdFeature(0).Left(), right(d.lblFeature(0)));
    EXPECT_EQ(d.cmdFeature(0).Width(), h);
    EXPECT_LE(bottom(d.fraNomPos) + 120, d.picMain.Height());
    EXPECT_EQ(d.cmdHelp.Top(), bottom(d.picMain) + 180);
    EXPECT_EQ(right(d.cmdHelp), right(d.picMain));
    EXPECT_EQ(d.HelpContextID(), 17007);
    EXPECT_FALSE(d.ShowInTaskbar());
    EXPECT_EQ(d.XLabel.Caption(), "X:");
    EXPECT_EQ(d.fraNomPos.Caption(), "Nominal Position");
}
