/*
 * Drives the distance and angle relation agents through the simulated host, checking both the pure
 * helpers and the whole flow from dialog to report. The plain tests call DistanceAngleLine and
 * DistancePickTypes directly. The fixture tests start an agent on the Shop world, queue operator
 * steps on windows.Script(), play them with Run(), and then read the posted lines, the recorded
 * instruction arrays and the transcript. Every table case ends with EndAgent(), which also reloads
 * the example registry, so report settings changed by one case never reach the next. The plane
 * option index is 0 for 3-D, 1 for XY, 2 for YZ and 3 for ZX, as the expected lines show.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PickerState.h"
#include "ReportSession.h"
#include "dialogs/DistanceAngleDialog.h"
#include "platform/Registry.h"
#include "platform/portable/PortableHelpViewer.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/runner/RegistryText.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

// Program ids passed to Start, followed by the form names that Dialog looks up; Relation maps the
// first pair onto the second.
constexpr std::string_view DistanceAgent = "Tolvane.DistanceAgent";
constexpr std::string_view AngleAgent = "Tolvane.AngleAgent";
constexpr std::string_view DistanceForm = "FormDistance";
constexpr std::string_view AngleForm = "FormAngle";
constexpr std::string_view ReportForm = "FormInspectionRpt";
// Caption of the message form that shows a run-time error raised by the host.
constexpr std::string_view ErrorTitle = "Error";

using Lines = std::vector<std::string>;

// A line, a cylinder, a plane and a point; the last result a distance (type 19) with its distance
// row 8, the angle's row 1; the information file holds the last distance 4 and the last angle 2.
sim::World Shop(const std::string& rules = "[]") {
    // `rules` is spliced in verbatim as the value of "lines", so it must be JSON array text; the
    // default "[]" gives a host with no special line rules. The dialogs fill their two slots from
    // the first two features, LN1 and CY1.
    return sim::LoadWorld(R"({
        "userKey": "Users\\Operator",
        "informationFile": {"path": "program.ini",
                            "content": "[LastSeqUsed]\r\nMeasureDistance=4\r\nRelationAngle=2\r\n"},
        "features": [{"name": "LN1", "type": 3}, {"name": "CY1", "type": 10}, {"name": "PL1", "type": 2},
                     {"name": "PT1", "type": 1}],
        "coreData": {"S4": 19, "S6A": [6, 3, 2], "s": {
            "1": [30.02, 30, 0.1, 0.1, 0.02, 0],
            "8": [25.012, 25, 0.05, 0.05, 0.012, 0]}},
        "lines": )" + rules +
                          "}");
}

// Turns a legal-type list into plain codes so that whole lists compare with EXPECT_EQ; each
// element goes through CInt.
std::vector<int16_t> Codes(const SafeArray& list) {
    std::vector<int16_t> codes;
    for (const Variant& code : list.Data())
        codes.push_back(CInt(code));
    return codes;
}

// The 26 codes the distance dialog starts with in its default XY plane, with no 0, 2 or 19.
// Switching to 3-D appends 2, and a pick keeps only the first 20 of these, plus 2 in 3-D.
const std::vector<int16_t> DistanceTypes = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                            15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28};
// The 17 codes of the angle dialog, led by 0; switching to 3-D appends 2, and a pick leaves the
// list as it is.
const std::vector<int16_t> AngleTypes = {0, 3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28};

// The distance and angle agents over the simulated host, with the inspection report registered and
// the administrator's example report defaults in the registry.
class DistanceAngleTest : public ReportSession {
protected:
    // The registry service is installed after the base set-up, so it is in place before any agent
    // starts.
    void SetUp() override {
        ReportSession::SetUp();
        ResetRegistry();
    }
    // The registry scope outlives the base tear-down, so everything that tear-down does still runs
    // with the example registry installed.
    void TearDown() override {
        ReportSession::TearDown();
        registry.reset();
    }

    // Any program id other than DistanceAgent selects the angle form.
    DistanceAngleDialog& Relation(std::string_view progId) {
        return Dialog<DistanceAngleDialog>(progId == DistanceAgent ? DistanceForm : AngleForm);
    }
    // Ends the agent so that the next case of a table starts afresh, with the example's defaults.
    void EndAgent() {
        // Tests of this fixture resolve EndAgent to this version, so each table case also gets
        // fresh registry defaults.
        ReportSession::EndAgent();
        ResetRegistry();
    }
    // The instruction arrays recorded, each with its number of elements.
    std::vector<size_t> RecordSizes() const {
        // The sizes show element counts that a joined record cannot, since an element may itself
        // contain " | ".
        std::vector<size_t> sizes;
        for (const SafeArray& elements : host->Recorded())
            sizes.push_back(elements.Data().size());
        return sizes;
    }

    // The report writes some of its defaults back: each case of a table starts from the example's.
    void ResetRegistry() {
        // The old scope is dropped first; the new one is parsed from report-defaults.reg in the
        // TOLVANE_EXAMPLE_REGISTRY folder.
        registry.reset();
        registry.emplace(sim::RegistryFromText(
            test::ReadFileBytes(fs::path(TOLVANE_EXAMPLE_REGISTRY) / "report-defaults.reg"),
            "report-defaults.reg"));
    }

    // Holds the scoped Registry service that the report reads and writes back to; set by SetUp and
    // by each EndAgent.
    std::optional<platform::ScopedService<platform::Registry>> registry;
};

// A report step that looks at the report dialog.
std::function<void(forms::OperatorDriver&)> InReport(std::function<void(forms::Form&)> look) {
    // When another form is active, the ASSERT returns from this step only, so `look` only ever
    // sees the report form.
    return [look = std::move(look)](forms::OperatorDriver& d) {
        ASSERT_EQ(d.ActiveForm().Name(), ReportForm);
        look(d.ActiveForm());
    };
}

} // namespace

// An empty plane means 3-D: the distance gives DA and the angle gives AI, with only the two
// features. A named plane switches to JX or JI and adds the plane as the third argument.
TEST(DistanceAngleRelation, TheLineNamesBothFeaturesAndThePlane) {
    const struct {
        const DistanceAngleKind& kind;
        std::string plane;
        const char* line;
    } cases[] = {
        {Distance(), "", "DA A,B"},      {Distance(), "XY", "JX A,B,XY"}, {Distance(), "YZ", "JX A,B,YZ"},
        {Distance(), "ZX", "JX A,B,ZX"}, {Angle(), "", "AI A,B"},         {Angle(), "XY", "JI A,B,XY"},
        {Angle(), "YZ", "JI A,B,YZ"},    {Angle(), "ZX", "JI A,B,ZX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistanceAngleLine(c.kind, "A", "B", c.plane), c.line);
    EXPECT_EQ(DistanceAngleLine(Distance(), "PL1", "CY2", "YZ"), "JX PL1,CY2,YZ");
}

// In 2-D the first 20 codes are kept; in 3-D the plane code 2 is appended after them, giving 21.
TEST(DistanceAngleRelation, ADistancePickKeepsTheFirstTwentyCodesAndPlanesOnlyIn3D) {
    const std::vector<int16_t> first20(DistanceTypes.begin(), DistanceTypes.begin() + 20);
    std::vector<int16_t> with3D = first20;
    with3D.push_back(2);
    EXPECT_EQ(DistancePickTypes(DistanceTypes, false), first20);
    EXPECT_EQ(DistancePickTypes(DistanceTypes, true), with3D);
    // From a list that a plane change left with 0 in its new places, or that an earlier pick cut.
    std::vector<int16_t> reshaped = with3D;
    // Pads the list with zeros to 27 entries, as a plane change leaves it; the pick still yields
    // the same 21 codes.
    reshaped.resize(27, 0);
    EXPECT_EQ(DistancePickTypes(reshaped, true), with3D);
    EXPECT_EQ(DistancePickTypes(with3D, false), first20);
    // A list shorter than 20 is padded with 0 up to 20 entries, so {1, 3} ends with entry 19 equal
    // to 0.
    EXPECT_EQ(DistancePickTypes({1, 3}, false).size(), 20u);
    EXPECT_EQ(DistancePickTypes({1, 3}, false)[19], 0);
}

TEST_F(DistanceAngleTest, EachDialogStartsWithItsTextsHelpAndLegalList) {
    const struct {
        std::string_view progId;
        const char* caption;
        const char* instruction;
        uint32_t help;
        std::vector<int16_t> types;
    } cases[] = {
        {DistanceAgent, "Distance", "Select two features to compute the distance between them.", 17004,
         DistanceTypes},
        {AngleAgent, "Angle", "Select two features to compute the angle between them.", 17000, AngleTypes},
    };
    // The help viewer service is the portable one in these sessions; its Requests record each
    // context id asked for.
    auto& viewer =
        dynamic_cast<platform::portable::PortableHelpViewer&>(platform::Service<platform::HelpViewer>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Start returns Initialize's result; VbTrue means the dialog opened.
        ASSERT_EQ(Start(c.progId, Shop()), VbTrue);
        DistanceAngleDialog& dialog = Relation(c.progId);
        EXPECT_EQ(dialog.Caption(), c.caption);
        EXPECT_EQ(dialog.lblInstruct.Caption(), c.instruction);
        EXPECT_EQ(dialog.lblFeatureTitle(0).Caption(), "Feature");
        EXPECT_EQ(dialog.lblFeatureTitle(1).Caption(), "Feature");
        // Option 1, XY, is selected when the dialog opens.
        EXPECT_TRUE(dialog.optViewingPlane(1).Value());
        EXPECT_EQ(Codes(dialog.LegalTypes()), c.types);
        // The slots hold the world's first two features, in order.
        EXPECT_EQ(dialog.lblFeature(0).Caption(), "LN1");
        EXPECT_EQ(dialog.lblFeature(1).Caption(), "CY1");
        EXPECT_TRUE(dialog.cmdOK.Enabled());
        // The slots sit side by side, each with its square "..." button.
        EXPECT_EQ(dialog.lblFeature(0).Top(), dialog.lblFeature(1).Top());
        // Each "..." button sits flush against the right edge of its label and is as wide as the
        // label is tall.
        EXPECT_EQ(dialog.cmdFeature(1).Left(), dialog.lblFeature(1).Left() + dialog.lblFeature(1).Width());
        EXPECT_EQ(dialog.cmdFeature(1).Width(), dialog.lblFeature(1).Height());
        // Pressing Help must request the form's context id from the viewer, and that id must match
        // HelpContextID.
        windows.Driver().Click("cmdHelp");
        EXPECT_EQ(viewer.Requests().back().contextId, c.help);
        EXPECT_EQ(dialog.HelpContextID(), static_cast<int32_t>(c.help));
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, TheRelationLineFollowsTheViewingPlane) {
    const struct {
        std::string_view progId;
        int16_t plane;
        const char* line;
    } cases[] = {
        {DistanceAgent, 0, "DA LN1,CY1"},    {DistanceAgent, 1, "JX LN1,CY1,XY"},
        {DistanceAgent, 2, "JX LN1,CY1,YZ"}, {DistanceAgent, 3, "JX LN1,CY1,ZX"},
        {AngleAgent, 0, "AI LN1,CY1"},       {AngleAgent, 1, "JI LN1,CY1,XY"},
        {AngleAgent, 2, "JI LN1,CY1,YZ"},    {AngleAgent, 3, "JI LN1,CY1,ZX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(Start(c.progId, Shop()), VbTrue);
        // OK posts the relation line and opens the report. The report step only checks that the
        // report is active, and Cancel closes it, so nothing is recorded.
        windows.Script()
            .Click("optViewingPlane(" + std::to_string(c.plane) + ")")
            .Click("cmdOK")
            .Do("report", InReport([](forms::Form&) {}))
            .Click("cmdCancel");
        Run();
        ASSERT_FALSE(Posted().empty());
        EXPECT_EQ(Posted()[0], c.line);
        // The transcript keeps each posted line followed by two tab-separated flags.
        EXPECT_TRUE(TranscriptHas(std::string("post ") + c.line + "\tTrue\tTrue"));
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, AReportConfirmedWithThreeLinesRecordsTheHeadAndTheLines) {
    const struct {
        std::string_view progId;
        std::string nominal; // the nominal box of the relation's first row
        Lines recorded;
        std::vector<size_t> sizes;
    } cases[] = {
        {DistanceAgent,
         "txtData(1)",
         {"3 | Compute_DIST5 | JX LN1,CY1,XY | SF _DIST5 | DV 8,1,25.1 | ID B7 | RP #ANPMDO:DS,Z,X,Y"},
         {7}},
        {AngleAgent,
         "txtData(1)",
         {"3 | Compute_ANGL3 | JI LN1,CY1,XY | DV 1,1,30.5 | ID B7 | RP #ANPMDO:A,A'"},
         {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.progId));
        ASSERT_EQ(Start(c.progId, Shop()), VbTrue);
        // Distinct nominals show which row DV wrote: row 8 with 25.1 for the distance, row 1 with
        // 30.5 for the angle.
        const std::string value = c.progId == DistanceAgent ? "25.1" : "30.5";
        // The first OK opens the report. ID data is switched on and filled in, the nominal is
        // typed, and the focus moves to the next box before the report's OK confirms.
        windows.Script()
            .Click("cmdOK")
            .Toggle("chkIDData")
            .Type("txtID", "B7")
            .Focus(c.nominal)
            .Type(c.nominal, value)
            .Focus("txtData(2)")
            .Click("cmdOK");
        Run();
        // Sequence names are one past the stored values: MeasureDistance=4 gives _DIST5 and
        // RelationAngle=2 gives ANGL3. The distance head carries an SF line that the angle head
        // lacks, hence 7 elements against 6.
        EXPECT_EQ(Recorded(), c.recorded);
        EXPECT_EQ(RecordSizes(), c.sizes);
        EXPECT_TRUE(TranscriptHas("complete"));
        // Result is 1 once the host has completed the recorded run.
        EXPECT_EQ(Relation(c.progId).Result(), 1);
        EXPECT_TRUE(messages.empty());
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, AReportWithoutLinesRecordsTheHeadAlone) {
    const struct {
        std::string_view progId;
        const char* recorded;
        size_t size;
    } cases[] = {
        {DistanceAgent, "3 | Compute_DIST5 | DA LN1,CY1 | SF _DIST5", 4},
        {AngleAgent, "3 | Compute_ANGL3 | AI LN1,CY1", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        ASSERT_EQ(Start(c.progId, Shop()), VbTrue);
        // Plane 0 gives the 3-D lines, and toggling chkShowValues in the report makes it confirm
        // with no report lines. Only the head is recorded: 4 elements for the distance, 3 for the
        // angle.
        windows.Script().Click("optViewingPlane(0)").Click("cmdOK").Toggle("chkShowValues").Click("cmdOK");
        Run();
        EXPECT_EQ(Recorded(), Lines{c.recorded});
        EXPECT_EQ(RecordSizes(), std::vector<size_t>{c.size});
        EXPECT_TRUE(TranscriptHas("complete"));
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, RepeatRecordsAndKeepsTheDialogOpenWithTheReportsLayout) {
    ASSERT_EQ(Start(AngleAgent, Shop()), VbTrue);
    std::vector<std::string> secondColumn;
    // Reads the title of column 1 each time a report is shown.
    const auto lookAtColumn = InReport([&](forms::Form& report) {
        secondColumn.push_back(report.Get<forms::TextBox>("txtColTitle", 1).Text());
    });
    bool shownBetween = false;
    // The first report sets column 1's title to Blank. cmdRepeat records it and brings back the
    // relation dialog instead of closing. A second OK opens a new report, whose column 1 is
    // compared with the first.
    windows.Script()
        .Click("cmdOK")
        .Click("txtColTitle(1)")
        .Pick("cboColTitle", "Blank")
        .Do("first report", lookAtColumn)
        .Click("cmdRepeat")
        .Do("between",
            [&](forms::OperatorDriver& d) { shownBetween = &d.ActiveForm() == &Relation(AngleAgent); })
        .Click("cmdOK")
        .Do("second report", lookAtColumn)
        .Click("cmdOK");
    Run();
    EXPECT_TRUE(shownBetween);
    ASSERT_EQ(secondColumn.size(), 2u);
    EXPECT_NE(secondColumn[0], "Nominal");
    EXPECT_EQ(secondColumn[1], secondColumn[0]) << "the second report starts from the first one's layout";
    // Each repeat takes the next sequence number: ANGL3, then ANGL4.
    EXPECT_EQ(Recorded(), (Lines{"3 | Compute_ANGL3 | JI LN1,CY1,XY | RP #ABPMDO:A,A'",
                                 "3 | Compute_ANGL4 | JI LN1,CY1,XY | RP #ABPMDO:A,A'"}));
    EXPECT_EQ(Relation(AngleAgent).Result(), 1);
}

TEST_F(DistanceAngleTest, ACancelledReportRecordsNothingAndTheDialogStaysAsItWas) {
    ASSERT_EQ(Start(DistanceAgent, Shop()), VbTrue);
    // Plane 3 is ZX; the report is cancelled right after it opens.
    windows.Script().Click("optViewingPlane(3)").Click("cmdOK").Click("cmdCancel");
    Run();
    DistanceAngleDialog& dialog = Relation(DistanceAgent);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_FALSE(TranscriptHas("complete"));
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.Result(), 0);
    // The plane choice and the slot captions survive the cancelled report.
    EXPECT_TRUE(dialog.optViewingPlane(3).Value());
    EXPECT_EQ(dialog.lblFeature(1).Caption(), "CY1");
    EXPECT_EQ(windows.FindForm(ReportForm), nullptr);
}

TEST_F(DistanceAngleTest, AHostStatusAfterTheRelationLineShowsNoReportAndRecordsNothing) {
    for (const std::string_view progId : {DistanceAgent, AngleAgent}) {
        SCOPED_TRACE(std::string(progId));
        // The host returns status 3 for any JX or JI line, and the default XY plane makes the
        // relation line one of those.
        ASSERT_EQ(Start(progId, Shop(R"([{"match": "^(JX|JI) ", "status": 3}])")), VbTrue);
        windows.Script().Click("cmdOK");
        Run();
        EXPECT_EQ(Posted().size(), 1u) << "the report would have had the host compute its rows";
        EXPECT_TRUE(Recorded().empty());
        EXPECT_TRUE(messages.empty());
        // The relation dialog stays open and no message is shown; without a completed run nothing
        // reaches the transcript.
        EXPECT_TRUE(Relation(progId).Visible());
        EXPECT_FALSE(TranscriptHas("complete"));
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, ARunTimeErrorAmongTheReportLinesIsShownRecordsNothingAndKeepsTheDialogOpen) {
    for (const std::string_view progId : {DistanceAgent, AngleAgent}) {
        SCOPED_TRACE(std::string(progId));
        // The host raises on any line starting with ID, which the report sends only because
        // chkIDData is switched on below.
        ASSERT_EQ(Start(progId, Shop(R"([{"match": "^ID ", "raise": "Identification not accepted"}])")),
                  VbTrue);
        // Messages from the start are dropped, so only the run's error is counted.
        messages.clear();
        windows.Script()
            .Click("cmdOK")
            .Toggle("chkIDData")
            .Type("txtID", "B7")
            .Click("cmdOK")
            .Do("error shown",
                [](forms::OperatorDriver& d) { EXPECT_EQ(d.ActiveForm().Caption(), ErrorTitle); })
            .Click("cmdButton(1)");
        Run();
        EXPECT_EQ(test::MessageTexts(messages), Lines{"Identification not accepted"});
        // The transcript records the raise with error number 1000.
        EXPECT_TRUE(TranscriptHas("raise 1000 Identification not accepted"));
        const Lines posted = Posted();
        EXPECT_EQ(std::count_if(posted.begin(), posted.end(),
                                [](const std::string& line) { return line.rfind("RP ", 0) == 0; }),
                  0)
            << "the line after the failed one is not sent";
        EXPECT_TRUE(Recorded().empty());
        EXPECT_FALSE(TranscriptHas("complete"));
        EXPECT_TRUE(Relation(progId).Visible());
        EXPECT_EQ(Relation(progId).Result(), 0);
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, ThePickRestrictsTheSelectionByRelationSlotAndPlane) {
    // The picker's eleven measure buttons, expected in this order in every case.
    const std::vector<std::string> gallery = {"Point", "Circle",   "Ellipse",    "Sphere",
                                              "Line",  "Cylinder", "Cone",       "StepCylinder",
                                              "Width", "Plane",    "OffsetPlane"};
    const struct {
        const char* what;
        std::string_view progId;
        int16_t plane;
        int16_t slot;
        std::vector<std::string> disabledButtons;
        std::vector<int16_t> enabledReferences; // empty: the reference-frame page is gone
    } cases[] = {
        {"angle, slot 1 in XY",
         AngleAgent,
         1,
         1,
         {"Point", "Circle", "Ellipse", "Sphere", "Plane", "OffsetPlane"},
         {1, 2}},
        {"angle, slot 1 in 3-D",
         AngleAgent,
         0,
         1,
         {"Point", "Circle", "Ellipse", "Sphere"},
         {1, 2, 3, 4, 5, 6}},
        {"angle, slot 0 in XY",
         AngleAgent,
         1,
         0,
         {"Point", "Circle", "Ellipse", "Sphere", "Plane", "OffsetPlane"},
         {}},
        {"distance, slot 1 in YZ", DistanceAgent, 2, 1, {"Plane", "OffsetPlane"}, {0, 2, 3}},
        {"distance, slot 1 in ZX", DistanceAgent, 3, 1, {"Plane", "OffsetPlane"}, {0, 1, 3}},
        {"distance, slot 1 in 3-D", DistanceAgent, 0, 1, {}, {0, 1, 2, 3, 4, 5, 6}},
        {"distance, slot 0 in 3-D", DistanceAgent, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(c.progId, Shop()), VbTrue);
        // Captured inside the pick, before Cancel closes it.
        PickerState picker;
        windows.Script()
            .Click("optViewingPlane(" + std::to_string(c.plane) + ")")
            .Click("cmdFeature(" + std::to_string(c.slot) + ")")
            .Do("look", [&](forms::OperatorDriver& d) { picker = PickerState::Of(d); })
            .Click("cmdCancel");
        Run();
        EXPECT_EQ(picker.gallery, gallery);
        EXPECT_EQ(picker.DisabledMeasures(), c.disabledButtons);
        // Slot 0 shows no reference-frame page in any case here; for slot 1, which references are
        // enabled depends on the agent and the plane.
        EXPECT_EQ(picker.referencePage, !c.enabledReferences.empty());
        EXPECT_EQ(picker.references, c.enabledReferences);
        EndAgent();
    }
}

TEST_F(DistanceAngleTest, TheAnglesListStartsWith0AndAPickLeavesIt) {
    ASSERT_EQ(Start(AngleAgent, Shop()), VbTrue);
    DistanceAngleDialog& dialog = Relation(AngleAgent);
    // Lists are taken at the start, after the switch to 3-D, during the pick and after the switch
    // to YZ.
    std::vector<std::vector<int16_t>> lists{Codes(dialog.LegalTypes())};
    windows.Script()
        .Click("optViewingPlane(0)")
        .Do("3-D", [&](forms::OperatorDriver&) { lists.push_back(Codes(dialog.LegalTypes())); })
        .Click("cmdFeature(1)")
        .Do("pick", [&](forms::OperatorDriver&) { lists.push_back(Codes(dialog.LegalTypes())); })
        .Click("cmdCancel")
        .Click("optViewingPlane(2)")
        .Do("YZ", [&](forms::OperatorDriver&) { lists.push_back(Codes(dialog.LegalTypes())); });
    Run();
    std::vector<int16_t> with3D = AngleTypes;
    with3D.push_back(2);
    // Unlike the distance pick, the angle's pick does not cut the list, and leaving 3-D drops the
    // plane code again.
    EXPECT_EQ(lists, (std::vector<std::vector<int16_t>>{AngleTypes, with3D, with3D, AngleTypes}));
}

TEST_F(DistanceAngleTest, TheDistancePickCutsTheListAndAPlaneChangeOnlyResizesItAfterwards) {
    ASSERT_EQ(Start(DistanceAgent, Shop()), VbTrue);
    DistanceAngleDialog& dialog = Relation(DistanceAgent);
    std::vector<int16_t> duringPick;
    std::vector<std::string> offered;
    windows.Script()
        .Click("optViewingPlane(0)")
        .Click("cmdFeature(0)")
        .Do("pick",
            [&](forms::OperatorDriver& d) {
                // Read while the pick is open: a 3-D pick leaves the first 20 distance codes plus
                // 2.
                duringPick = Codes(dialog.LegalTypes());
                offered = PickerState::Of(d).rows;
            })
        .Pick("lvFeatures", "PL1")
        .Click("cmdOK")
        .Click("optViewingPlane(1)");
    Run();
    std::vector<int16_t> cut(DistanceTypes.begin(), DistanceTypes.begin() + 20);
    cut.push_back(2);
    EXPECT_EQ(duringPick, cut);
    // All four features are offered, PL1 among them, since 3-D allows the plane code.
    EXPECT_EQ(offered, (Lines{"LN1", "CY1", "PL1", "PT1"}));
    // Back in XY the list has its Start length again, but entry 20 stays the plane code.
    std::vector<int16_t> reshaped = cut;
    reshaped.resize(26, 0);
    EXPECT_EQ(Codes(dialog.LegalTypes()), reshaped);
    EXPECT_EQ(dialog.FeatureCount(), 4) << "the plane PL1 remains legal";
    EXPECT_EQ(dialog.lblFeature(0).Caption(), "LN1") << "the plane change refilled the slots";
}

TEST_F(DistanceAngleTest, ADistancePickInAPlaneCutsTheListToTwentyCodes) {
    ASSERT_EQ(Start(DistanceAgent, Shop()), VbTrue);
    DistanceAngleDialog& dialog = Relation(DistanceAgent);
    std::vector<int16_t> duringPick;
    windows.Script()
        .Click("cmdFeature(1)")
        .Do("pick", [&](forms::OperatorDriver&) { duringPick = Codes(dialog.LegalTypes()); })
        .Pick("lvFeatures", "PT1")
        .Click("cmdOK")
        .Click("cmdOK")
        .Click("cmdCancel");
    Run();
    EXPECT_EQ(duringPick, std::vector<int16_t>(DistanceTypes.begin(), DistanceTypes.begin() + 20));
    EXPECT_EQ(Posted()[0], "JX LN1,PT1,XY");
}

TEST_F(DistanceAngleTest, TheDistanceHandsTheReportsErrorCheckOnAndTheAngleDropsIt) {
    const struct {
        std::string_view progId;
        const char* posted;
    } cases[] = {{DistanceAgent, "post DT 8\tTrue\tFalse"}, {AngleAgent, "post DT 1\tTrue\tTrue"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        ASSERT_EQ(Start(c.progId, Shop()), VbTrue);
        // The report is opened and then cancelled; only the lines posted while it opens matter.
        windows.Script().Click("cmdOK").Click("cmdCancel");
        Run();
        EXPECT_TRUE(TranscriptHas(c.posted));
        EndAgent();
    }
}
