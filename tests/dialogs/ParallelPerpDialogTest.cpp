/*
 * Tests the parallelism and perpendicularity dialogs, which share the ParallelPerpDialog class and
 * differ by the ParallelPerpKind their agent's progId selects. Each test starts an agent against a
 * simulated world (features, current feature, host answer rules, program information file,
 * operator registry). It then drives the form by script or driver and checks what comes out: lines
 * posted to the host, report lines recorded, sequence numbers written back to program.ini,
 * messages shown, and whether the transcript says "complete". Start must come before Twin or
 * Dialog lookups. End closes each loop case so the next one starts from a fresh agent with no
 * messages left over. The line-composing free functions are also checked on their own, outside any
 * dialog.
 */
#include <gtest/gtest.h>

#include "PickerState.h"
#include "ReportSession.h"
#include "dialogs/ParallelPerpDialog.h"
#include "forms/ListView.h"
#include "forms/TabStrip.h"
#include "forms/Toolbar.h"
#include "platform/Locale.h"
#include "platform/Screen.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/runner/RegistryText.h"
#include "support/Utilities.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view ParallelismAgent = "Tolvane.ParallelismAgent";
constexpr std::string_view PerpendicularityAgent = "Tolvane.PerpendicularityAgent";
// The caption a feature slot shows when it holds no feature.
constexpr std::string_view NoFeature = "(none)";
// The message the tests expect when the host answers a line with the "terminate" outcome and the
// dialog stays open.
constexpr std::string_view CommandFailed = "The host application could not execute the command.";

// Three features of legal types, the last one (CY2) the host's last feature.
const std::vector<sim::Feature> Three = {{"LN1", 3}, {"CY1", 10}, {"CY2", 10}};

// Pairs each agent's progId with its kind, so one test body can loop over both dialogs.
struct Twin {
    std::string_view progId;
    const ParallelPerpKind& kind;
};
const Twin Twins[] = {{ParallelismAgent, Parallelism()}, {PerpendicularityAgent, Perpendicularity()}};

// A world of the operator whose report defaults the registry holds, with the host's answers to lines and a
// program information file holding `sequences` in section LastSeqUsed.
sim::World WorldWithRules(std::vector<sim::Feature> features, std::string current, std::string rules,
                          std::string sequences = "") {
    // The rules are spliced into a JSON object under "lines". For example "[]" gives {"lines":
    // []}, and the host then answers every line normally.
    sim::World world = WorldWith(std::move(features), std::move(current), R"({"lines": )" + rules + "}");
    // The section header ends in CRLF, and `sequences` must supply its own entries in the same
    // form, e.g. "RelationParallelism=11\r\n".
    world.informationFile = {"program.ini", "[LastSeqUsed]\r\n" + sequences};
    world.userKey = "Users\\Operator";
    return world;
}

// Each test gets the operator's report defaults as the registry service, loaded from the defaults
// file for the fixture's lifetime.
class ParallelPerpDialogTest : public ReportSession {
protected:
    // The operator's inspection report defaults.
    platform::ScopedService<platform::Registry> registry{
        sim::RegistryFromText(test::ReadFileBytes(TOLVANE_REPORT_DEFAULTS), "report-defaults.reg")};
    // Looks the dialog up by the kind's form name, so it is only valid after Start has loaded that
    // form.
    ParallelPerpDialog& Twin(const ParallelPerpKind& kind) {
        return Dialog<ParallelPerpDialog>(kind.formName);
    }
    // Clearing messages here keeps one loop case's message boxes out of the next case's
    // MessageTexts check.
    void End() {
        EndAgent();
        messages.clear();
    }
    // Reads the number back from the information file in the session folder. Relation code 5002
    // selects the parallelism key, and any other code selects the perpendicularity key.
    std::string StoredSequence(const ParallelPerpKind& kind) {
        return modUtilities::ReadIniValue((folder / "program.ini").string(), "LastSeqUsed",
                                          kind.relationCode == 5002 ? "RelationParallelism"
                                                                    : "RelationPerpendicularity");
    }
    // Queues the report's OK (the name it proposes) after the dialog's OK.
    void ConfirmReport() { windows.Script().Click("cmdOK").Click("FormInspectionRpt.cmdOK"); }
};

} // namespace

// Without a plane code, Unit/Unit uses PA or PE with the two names. With a plane it switches to JL
// or JP and appends the plane. The Zone line is I2 or I3 with the datum, plus the plane when there
// is one.
TEST(ParallelPerpLines, ComposeEachTwinsCommandsWithThePlaneCode) {
    struct Case {
        const ParallelPerpKind& kind;
        std::string_view plane;
        const char* unit;
        const char* zone;
    } cases[] = {
        {Parallelism(), "", "PA CIR1,LIN2", "I2 DAT1"},
        {Parallelism(), "XY", "JL CIR1,LIN2,XY", "I2 DAT1,XY"},
        {Parallelism(), "ZX", "JL CIR1,LIN2,ZX", "I2 DAT1,ZX"},
        {Perpendicularity(), "", "PE CIR1,LIN2", "I3 DAT1"},
        {Perpendicularity(), "YZ", "JP CIR1,LIN2,YZ", "I3 DAT1,YZ"},
        {Perpendicularity(), "ZX", "JP CIR1,LIN2,ZX", "I3 DAT1,ZX"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitUnitLine(c.kind, "CIR1", "LIN2", c.plane), c.unit);
        EXPECT_EQ(ZoneEvaluationLine(c.kind, "DAT1", c.plane), c.zone);
    }
    // The tolerance is normalized: "0.050" loses its leading zero and trailing zero to become
    // ".05". Parallelism writes DV 11 and perpendicularity writes DV 10.
    EXPECT_EQ(ZoneToleranceLine(Parallelism(), "1.5"), "DV 11,2,1.5");
    EXPECT_EQ(ZoneToleranceLine(Perpendicularity(), "0.050"), "DV 10,2,.05");
    // Under locale 1031 the comma is the decimal separator, so "0,05" is read as a number and
    // still written with a point.
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    EXPECT_EQ(ZoneToleranceLine(Parallelism(), "0,05"), "DV 11,2,.05");
    // A lone separator is not a number and must throw rather than produce a line.
    EXPECT_THROW(ZoneToleranceLine(Parallelism(), ","), Error);
}

TEST_F(ParallelPerpDialogTest, AFreshDialogIsUnitUnitAndZoneShowsTheToleranceItWaitsFor) {
    // Each pass starts one twin's agent, so both kinds run the same checks.
    for (const auto& [progId, kind] : Twins) {
        SCOPED_TRACE(kind.formName);
        ASSERT_EQ(Start(progId, WorldWith(Three)), VbTrue);
        ParallelPerpDialog& d = Twin(kind);
        EXPECT_EQ(d.Caption(), kind.relationCode == 5002 ? "Parallelism" : "Perpendicularity");
        EXPECT_TRUE(d.optUnitUnit.Value());
        // Returns the visibility of the four tolerance controls in a fixed order, so one vector
        // compare covers all of them.
        const auto toleranceShown = [&] {
            std::vector<bool> shown;
            for (const forms::Control* c : std::initializer_list<const forms::Control*>{
                     &d.lblTolerance, &d.lblViewingPlane, &d.imgTolerance, &d.txtTolerance})
                shown.push_back(c->Visible());
            return shown;
        };
        // Unit/Unit hides every tolerance control.
        EXPECT_EQ(toleranceShown(), std::vector<bool>(4, false));
        EXPECT_EQ(d.lblDatum.Caption(), "Feature");
        // Unit/Unit needs no tolerance.
        EXPECT_TRUE(d.cmdOK.Enabled());
        // Switching to Zone shows the tolerance and relabels the second slot. The plane code shows
        // XY, the default plane (index 1).
        windows.Driver().Click("optZone");
        EXPECT_EQ(toleranceShown(), std::vector<bool>(4, true));
        EXPECT_EQ(d.lblDatum.Caption(), "Datum");
        EXPECT_EQ(d.lblViewingPlane.Caption(), "XY");
        // Zone keeps OK disabled until a tolerance is entered.
        EXPECT_FALSE(d.cmdOK.Enabled());
        windows.Driver().Type("txtTolerance", "2");
        EXPECT_TRUE(d.cmdOK.Enabled());
        windows.Driver().Click("optUnitUnit");
        EXPECT_EQ(toleranceShown(), std::vector<bool>(4, false));
        // The tolerance survives the mode change.
        windows.Driver().Click("optZone");
        EXPECT_EQ(d.txtTolerance.Text(), "2");
        windows.Driver().Click("optViewingPlane(2)");
        EXPECT_EQ(d.lblViewingPlane.Caption(), "YZ");
        // Plane index 0 is 3-D and has no plane code, so the label empties. Indices 1 to 3 are XY,
        // YZ and ZX.
        windows.Driver().Click("optViewingPlane(0)");
        EXPECT_EQ(d.lblViewingPlane.Caption(), "");
        End();
    }
}

// Parallelism Unit/Unit takes the first two legal query entries. Perpendicularity, and parallelism
// in Zone, take the host's last feature and then the first other legal feature. With Three this
// gives CY2 and LN1.
TEST_F(ParallelPerpDialogTest, DefaultFeaturesFollowEachTwinsRule) {
    struct Case {
        const char* what;
        std::string_view progId;
        bool zone;
        std::vector<sim::Feature> features;
        std::string_view first;
        std::string_view second;
    } cases[] = {
        {"parallelism Unit/Unit: query entries 0 and 1", ParallelismAgent, false, Three, "LN1", "CY1"},
        {"perpendicularity Unit/Unit: the last feature and the first other", PerpendicularityAgent, false,
         Three, "CY2", "LN1"},
        {"parallelism Zone: as perpendicularity", ParallelismAgent, true, Three, "CY2", "LN1"},
        {"the last feature is entry 0: the datum is entry 1",
         PerpendicularityAgent,
         false,
         {{"CY1", 10}, {"PT1", 1}},
         "CY1",
         NoFeature},
        {"last feature first in the query",
         ParallelismAgent,
         true,
         {{"LN1", 3}, {"CY1", 10}, {"LN1", 3}},
         "LN1",
         "CY1"},
        {"one feature, also the last: no datum", ParallelismAgent, true, {{"CY1", 10}}, "CY1", NoFeature},
        {"one feature in parallelism Unit/Unit", ParallelismAgent, false, {{"CY1", 10}}, "CY1", NoFeature},
        {"no feature of a legal type",
         PerpendicularityAgent,
         false,
         {{"PT1", 1}, {"PL1", 2}},
         NoFeature,
         NoFeature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(c.progId, WorldWith(c.features)), VbTrue);
        ParallelPerpDialog& d = Twin(c.progId == ParallelismAgent ? Parallelism() : Perpendicularity());
        // A tolerance is typed in Zone cases so that OK's state depends only on the two slots.
        if (c.zone) {
            windows.Driver().Click("optZone");
            windows.Driver().Type("txtTolerance", "1");
        }
        EXPECT_EQ(d.lblFeature(0).Caption(), c.first);
        EXPECT_EQ(d.lblFeature(1).Caption(), c.second);
        // The datum slot's stored choice must match its caption. value_or makes a missing choice
        // fail the compare instead of throwing.
        if (c.second != NoFeature) {
            EXPECT_EQ(d.Slots().Choice(1).value_or(FeatureChoice{}).name, c.second);
        }
        // OK is enabled exactly when both slots hold a feature.
        EXPECT_EQ(d.cmdOK.Enabled(), c.first != NoFeature && c.second != NoFeature);
        End();
    }
}

TEST_F(ParallelPerpDialogTest, PlanesAreLegalOnlyIn3D) {
    for (const auto& [progId, kind] : Twins) {
        SCOPED_TRACE(kind.formName);
        ASSERT_EQ(Start(progId, WorldWith({{"PL1", 2}, {"LN1", 3}})), VbTrue);
        ParallelPerpDialog& d = Twin(kind);
        // In XY, 16 types are legal and PL1 (type 2) is not, so only LN1 is placed.
        EXPECT_EQ(d.LegalTypes().ElementCount(), 16u);
        EXPECT_EQ(d.lblFeature(0).Caption(), "LN1");
        EXPECT_EQ(d.lblFeature(1).Caption(), NoFeature);
        windows.Driver().Click("optViewingPlane(0)");
        // Choosing 3-D appends type 2 as the 17th entry, after the existing last entry.
        ASSERT_EQ(d.LegalTypes().ElementCount(), 17u);
        EXPECT_EQ(CInt(d.LegalTypes().Get(16)), 2);
        EXPECT_EQ(CInt(d.LegalTypes().Get(15)), 28);
        // With PL1 now legal, the kind that starts from the last feature puts LN1 (the last
        // feature) first. The other kind keeps query order, PL1 then LN1.
        EXPECT_EQ(d.lblFeature(0).Caption() + "," + d.lblFeature(1).Caption(),
                  kind.unitDefaultsFromLastFeature ? "LN1,PL1" : "PL1,LN1");
        windows.Driver().Click("optViewingPlane(3)");
        // Leaving 3-D drops the plane type again.
        EXPECT_EQ(d.LegalTypes().ElementCount(), 16u);
        End();
    }
}

TEST_F(ParallelPerpDialogTest, ThePickIsRestrictedBySlotModeAndPlane) {
    struct Case {
        const char* what;
        bool zone;
        int16_t plane;
        int16_t slot;
        std::string gallery;  // "1" for each enabled button 1 to 11
        std::string refFrame; // "1" for each enabled option 0 to 6; "-" when the page is removed
    } cases[] = {
        {"Unit/Unit feature in XY", false, 1, 0, "00001111100", "-"},
        {"Unit/Unit feature in 3-D", false, 0, 0, "00001111111", "-"},
        {"Unit/Unit second feature in XY", false, 1, 1, "00001111100", "0110000"},
        {"Unit/Unit second feature in 3-D", false, 0, 1, "00001111111", "0111111"},
        {"Zone datum in XY", true, 1, 1, "00000000000", "0110000"},
        {"Zone datum in YZ", true, 2, 1, "00000000000", "0011000"},
        {"Zone datum in ZX", true, 3, 1, "00000000000", "0101000"},
        {"Zone datum in 3-D", true, 0, 1, "00000000000", "0111111"},
    };
    // One agent serves every case. Each case picks its own mode, plane and slot, then cancels the
    // pick, so the cases do not interfere.
    ASSERT_EQ(Start(ParallelismAgent, WorldWith(Three)), VbTrue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickerState picker;
        auto script = windows.Script();
        script.Click(c.zone ? "optZone" : "optUnitUnit")
            .Click("optViewingPlane(" + std::to_string(c.plane) + ")")
            .Click("cmdFeature(" + std::to_string(c.slot) + ")")
            .Do("look at the pick", [&](forms::OperatorDriver& driver) { picker = PickerState::Of(driver); })
            .Click("cmdCancel");
        Run();
        // The flag strings show which gallery buttons and reference-frame options the pick leaves
        // enabled. In Zone's datum slot no gallery button stays enabled, and the reference options
        // follow the plane.
        EXPECT_EQ(picker.MeasureFlags(), c.gallery);
        EXPECT_EQ(picker.ReferenceFlags(), c.refFrame);
    }
}

TEST_F(ParallelPerpDialogTest, AZoneFeaturePickOnAHostWithoutVersionOffersOnlyMeasuring) {
    sim::World world = WorldWith(Three);
    // With host version "0", the Zone feature pick lists no rows, while the Unit/Unit feature pick
    // and the Zone datum pick still list all three features.
    world.hostVersion = "0";
    ASSERT_EQ(Start(PerpendicularityAgent, std::move(world)), VbTrue);
    std::vector<size_t> rows;
    const auto count = [&](forms::OperatorDriver& d) { rows.push_back(PickerState::Of(d).rows.size()); };
    windows.Script()
        .Click("cmdFeature(0)")
        .Do("Unit/Unit feature rows", count)
        .Click("cmdCancel")
        .Click("optZone")
        .Click("cmdFeature(0)")
        .Do("Zone feature rows", count)
        .Click("cmdCancel")
        .Click("cmdFeature(1)")
        .Do("Zone datum rows", count)
        .Click("cmdCancel");
    Run();
    EXPECT_EQ(rows, (std::vector<size_t>{3, 0, 3}));
}

TEST_F(ParallelPerpDialogTest, UnitUnitSendsTheRelationLineRunsTheReportAndRecordsItsLines) {
    struct Case {
        std::string_view progId;
        int16_t plane;
        const char* line;
        const char* name;
    } cases[] = {
        {ParallelismAgent, 0, "PA LN1,CY1", "_PARL1"},
        {ParallelismAgent, 3, "JL LN1,CY1,ZX", "_PARL1"},
        {PerpendicularityAgent, 0, "PE CY2,LN1", "_PERP1"},
        {PerpendicularityAgent, 3, "JP CY2,LN1,ZX", "_PERP1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // An empty current feature together with "[]" rules lets every host answer succeed.
        ASSERT_EQ(Start(c.progId, WorldWithRules(Three, "", "[]")), VbTrue);
        windows.Script().Click("optViewingPlane(" + std::to_string(c.plane) + ")");
        ConfirmReport();
        Run();
        const std::vector<std::string> posted = Posted();
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted[0], c.line);
        // The report's lines follow the relation line directly: no "SF" line.
        std::string expected = std::string("3 | Compute") + c.name + " | " + c.line;
        for (size_t i = 1; i < posted.size(); ++i)
            if (posted[i].rfind("DT", 0) != 0 && posted[i].rfind("FM", 0) != 0)
                expected += " | " + posted[i];
        EXPECT_EQ(Recorded(), std::vector<std::string>{expected});
        // The record must run past the relation line, which proves the report's lines were
        // actually appended.
        EXPECT_GT(Recorded()[0].size(), expected.find(c.line) + std::string(c.line).size());
        EXPECT_TRUE(TranscriptHas("complete"));
        End();
    }
}

TEST_F(ParallelPerpDialogTest, TheTwinsTreatRefusedAndFailedReportLinesDifferently) {
    struct Case {
        const char* what;
        std::string_view progId;
        std::string rules;
        bool recorded;
        bool closed;
        std::vector<std::string> shown;
    } cases[] = {
        {"parallelism, refused report line",
         ParallelismAgent,
         R"([{"match": "^RP", "outcome": "terminate"}])",
         false,
         false,
         {std::string(CommandFailed)}},
        // The host's Terminate unloads the dialog, and the perpendicularity dialog's unload tells the host.
        {"perpendicularity, refused report line",
         PerpendicularityAgent,
         R"([{"match": "^RP", "outcome": "terminate"}])",
         false,
         true,
         {}},
        {"parallelism, host status after a report line",
         ParallelismAgent,
         R"([{"match": "^RP", "status": 4}])",
         false,
         true,
         {}},
        {"perpendicularity, host status after a report line",
         PerpendicularityAgent,
         R"([{"match": "^RP", "status": 4}])",
         true,
         true,
         {}},
        {"host status after the relation line: no report",
         ParallelismAgent,
         R"([{"match": "^JL", "status": 4}])",
         false,
         false,
         {}},
        {"relation line refused: closes unrecorded",
         ParallelismAgent,
         R"([{"match": "^JL", "outcome": "terminate"}])",
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(c.progId, WorldWithRules(Three, "", c.rules)), VbTrue);
        // Rules matching "^J" hit the relation line; the default XY plane makes it a JL line. That
        // happens before the report, so only the dialog's OK is queued.
        const bool beforeReport = c.rules.find("^J") != std::string::npos;
        if (beforeReport)
            windows.Script().Click("cmdOK");
        else
            ConfirmReport();
        // A message box is expected, so its button is queued to dismiss it and let the run go on.
        if (!c.shown.empty())
            windows.Script().Click("cmdButton(1)");
        Run();
        EXPECT_EQ(Recorded().size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(test::MessageTexts(messages), c.shown);
        if (beforeReport) {
            // A failed relation line stops the run before any report line is sent.
            EXPECT_EQ(Posted().size(), 1u);
        }
        EXPECT_EQ(TranscriptHas("complete"), c.closed);
        // When the host reports a status, the dialog has not closed and the agent is still alive,
        // the dialog must be shown again for another try.
        if (c.rules.find("status\": 4}]") != std::string::npos && !c.closed && agent) {
            // Shown again for another try.
            EXPECT_TRUE(
                Dialog(c.progId == ParallelismAgent ? "FormParallelism" : "FormPerpendicularity").Visible());
        }
        End();
    }
}

TEST_F(ParallelPerpDialogTest, ZoneRecallsTheFeatureOnlyWhenItIsNotCurrent) {
    struct Case {
        const char* what;
        std::string_view progId;
        std::string current;
        std::vector<std::string> posted;
    } cases[] = {
        {"parallelism, current feature", ParallelismAgent, "CY2", {"DV 11,2,.05", "I2 LN1,XY"}},
        {"parallelism, another feature current",
         ParallelismAgent,
         "CY1",
         {"RF CY2", "DV 11,2,.05", "I2 LN1,XY"}},
        {"perpendicularity, current feature", PerpendicularityAgent, "CY2", {"DV 10,2,.05", "I3 LN1,XY"}},
        {"perpendicularity, nothing current",
         PerpendicularityAgent,
         "",
         {"RF CY2", "DV 10,2,.05", "I3 LN1,XY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three's last feature is CY2, the default first feature. When CY2 is already current, the
        // RF recall line is left out.
        ASSERT_EQ(Start(c.progId, WorldWithRules(Three, c.current, "[]")), VbTrue);
        windows.Script().Click("optZone").Type("txtTolerance", "0.05").Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), c.posted);
        // The record is the report name followed by exactly the posted lines, in order.
        std::string expected = c.progId == ParallelismAgent ? "3 | Compute_PARL1" : "3 | Compute_PERP1";
        for (const std::string& line : c.posted)
            expected += " | " + line;
        EXPECT_EQ(Recorded(), std::vector<std::string>{expected});
        EXPECT_TRUE(TranscriptHas("complete"));
        EXPECT_TRUE(messages.empty());
        End();
    }
}

TEST_F(ParallelPerpDialogTest, ZoneSequenceNumbersAreWrittenBackAlsoAfterAFailedRun) {
    struct Case {
        const char* what;
        std::string stored;
        std::string rules;
        std::string recorded; // empty: nothing recorded
        std::string afterward;
        bool closed;
    } cases[] = {
        {"absent entry", "", "[]", "Compute_PARL1", "1", true},
        {"next after eleven", "RelationParallelism=11\r\n", "[]", "Compute_PARL12", "12", true},
        {"other kinds kept apart", "RelationPerpendicularity=4\r\n", "[]", "Compute_PARL1", "1", true},
        {"host status after the tolerance line", "RelationParallelism=3\r\n",
         R"([{"match": "^DV", "status": 7}])", "", "4", true},
        {"host status after the evaluation line", "RelationParallelism=3\r\n",
         R"([{"match": "^I2", "status": 7}])", "", "4", true},
        {"host status after the recall is not looked at", "RelationParallelism=3\r\n",
         R"([{"match": "^RF", "status": 7}])", "Compute_PARL4", "4", true},
        {"evaluation line refused", "RelationParallelism=3\r\n",
         R"([{"match": "^I2", "outcome": "terminate"}])", "", "3", false},
        {"recall refused", "RelationParallelism=3\r\n", R"([{"match": "^RF", "outcome": "terminate"}])", "",
         "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CY1 is current, so every run starts with "RF CY2" before the tolerance and evaluation
        // lines.
        ASSERT_EQ(Start(ParallelismAgent, WorldWithRules(Three, "CY1", c.rules, c.stored)), VbTrue);
        windows.Script().Click("optZone").Type("txtTolerance", "1.5").Click("cmdOK");
        // A refused line shows the command-failed message, so its dismissal is queued.
        const bool refused = c.rules.find("terminate") != std::string::npos;
        if (refused)
            windows.Script().Click("cmdButton(1)");
        Run();
        if (c.recorded.empty()) {
            EXPECT_TRUE(Recorded().empty());
        } else {
            EXPECT_EQ(Recorded(),
                      std::vector<std::string>{"3 | " + c.recorded + " | RF CY2 | DV 11,2,1.5 | I2 LN1,XY"});
        }
        // The stored number advances on success and after a host status on DV or I2. For example,
        // 3 becomes 4 even though nothing is recorded. A refused line leaves it at 3, and a
        // missing entry starts the count at 1.
        EXPECT_EQ(StoredSequence(Parallelism()), c.afterward);
        EXPECT_EQ(test::MessageTexts(messages), refused ? std::vector<std::string>{std::string(CommandFailed)}
                                                        : std::vector<std::string>{});
        EXPECT_EQ(TranscriptHas("complete"), c.closed);
        End();
    }
}

TEST_F(ParallelPerpDialogTest, TheNextZoneRunTakesTheNextNumber) {
    for (const char* name : {"Compute_PERP1", "Compute_PERP2"}) {
        SCOPED_TRACE(name);
        sim::World world = WorldWithRules(Three, "CY2", "[]");
        // The second pass feeds back the information file written by the first pass, so its stored
        // number yields Compute_PERP2.
        if (std::string(name) == "Compute_PERP2")
            world.informationFile.content = test::ReadFileBytes(folder / "program.ini");
        ASSERT_EQ(Start(PerpendicularityAgent, std::move(world)), VbTrue);
        windows.Script()
            .Click("optZone")
            .Type("txtTolerance", "1")
            .Click("optViewingPlane(0)")
            .Click("cmdOK");
        Run();
        // Plane 0 drops the plane from the evaluation line. CY2 being current drops the recall.
        EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | " + std::string(name) + " | DV 10,2,1 | I3 LN1"});
        End();
    }
}

TEST_F(ParallelPerpDialogTest, BothModesStopWhenTheFeatureLibraryIsUnusable) {
    for (bool zone : {false, true}) {
        SCOPED_TRACE(zone ? "Zone" : "Unit/Unit");
        // A world whose feature library fails to initialize. OK must then stop before sending
        // anything, in either mode.
        ASSERT_EQ(Start(PerpendicularityAgent,
                        WorldWith(Three, "", R"({"featureLibrary": {"initialize": false}})")),
                  VbTrue);
        if (zone)
            windows.Script().Click("optZone").Type("txtTolerance", "1");
        windows.Script().Click("cmdOK").Click("cmdButton(1)");
        Run();
        EXPECT_EQ(
            test::MessageTexts(messages),
            std::vector<std::string>{"The feature library of the host application cannot be initialized."});
        EXPECT_TRUE(Posted().empty());
        // After the message is dismissed the dialog is still shown.
        EXPECT_TRUE(Twin(Perpendicularity()).Visible());
        End();
    }
}

TEST_F(ParallelPerpDialogTest, AToleranceThatIsNoNumberIsShownAndTheDialogStays) {
    ASSERT_EQ(Start(ParallelismAgent, WorldWithRules(Three, "CY2", "[]")), VbTrue);
    // "." passes the typing filter as the one decimal separator but is not a number. The run stops
    // before any line is sent and before a sequence number is written.
    windows.Script().Click("optZone").Type("txtTolerance", ".").Click("cmdOK").Click("cmdButton(1)");
    Run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(StoredSequence(Parallelism()), "");
    EXPECT_TRUE(Twin(Parallelism()).Visible());
}

TEST_F(ParallelPerpDialogTest, CoreDataUnavailableAtStartShowsTheMessageAndNoDialog) {
    for (const auto& [progId, kind] : Twins) {
        SCOPED_TRACE(kind.formName);
        sim::World world = WorldWith(Three);
        world.coreDataAvailable = false;
        // The message appears during Start itself, so its dismissal must be queued before Start is
        // called.
        windows.Script().Click("cmdButton(1)");
        EXPECT_EQ(Start(progId, std::move(world)), VbTrue);
        EXPECT_EQ(test::MessageTexts(messages),
                  std::vector<std::string>{"The core data of the host application cannot be initialized."});
        forms::Form* form = windows.FindForm(kind.formName);
        // The form is either never created or no longer loaded.
        EXPECT_TRUE(form == nullptr || !form->IsLoaded());
        // Nothing tells the host the dialog has finished, not even the unload.
        End();
        EXPECT_FALSE(TranscriptHas("complete"));
    }
}

TEST_F(ParallelPerpDialogTest, OnlyPerpendicularityTellsTheAgentItHasFinishedWhenItUnloads) {
    for (const auto& [progId, kind] : Twins) {
        SCOPED_TRACE(kind.formName);
        ASSERT_EQ(Start(progId, WorldWith(Three)), VbTrue);
        EXPECT_FALSE(TranscriptHas("complete"));
        agent->Terminate();
        // Only the kind flagged to close through the agent writes "complete" when the host's
        // Terminate unloads it. Both forms are gone afterwards.
        EXPECT_EQ(TranscriptHas("complete"), kind.closesThroughAgentOnUnload);
        EXPECT_EQ(windows.FindForm(kind.formName), nullptr);
        End();
    }
}

TEST_F(ParallelPerpDialogTest, TheToleranceBoxTakesDigitsAndOneDecimalSeparator) {
    ASSERT_EQ(Start(PerpendicularityAgent, WorldWith(Three)), VbTrue);
    windows.Driver().Click("optZone");
    const int beepsBefore = system->Beeps();
    // "-", "x" and the second "." are rejected with one beep each, three beeps in total, which
    // leaves "1.52".
    windows.Driver().Type("txtTolerance", "-1.5x.2");
    ParallelPerpDialog& d = Twin(Perpendicularity());
    EXPECT_EQ(d.txtTolerance.Text(), "1.52");
    EXPECT_EQ(system->Beeps(), beepsBefore + 3);
    // Moving the focus away and back selects the whole text, which is four characters.
    windows.Driver().Focus("cmdHelp");
    windows.Driver().Focus("txtTolerance");
    EXPECT_EQ(d.txtTolerance.SelLength(), 4);
}

TEST_F(ParallelPerpDialogTest, TouchModeEntersTheToleranceThroughTheKeypad) {
    sim::World world = WorldWith(Three);
    world.touchScreen = Variant(true);
    ASSERT_EQ(Start(ParallelismAgent, std::move(world)), VbTrue);
    // In touch mode, clicking the tolerance box opens the keypad. Its digit and Enter write "2"
    // into the box, and that enables OK.
    windows.Script()
        .Click("optZone")
        .Click("txtTolerance")
        .Click("FormKeypad.cmdTwo")
        .Click("FormKeypad.cmdEnter");
    Run();
    EXPECT_EQ(Twin(Parallelism()).txtTolerance.Text(), "2");
    EXPECT_TRUE(Twin(Parallelism()).cmdOK.Enabled());
}

TEST_F(ParallelPerpDialogTest, LayoutClosesTheDatumOnThePlaneCode) {
    for (bool large : {false, true}) {
        for (const auto& [progId, kind] : Twins) {
            SCOPED_TRACE(std::string(kind.formName) + (large ? " large" : " desk"));
            sim::World world = WorldWith(Three);
            world.largeFormat = Variant(large);
            ASSERT_EQ(Start(progId, std::move(world)), VbTrue);
            ParallelPerpDialog& d = Twin(kind);
            const auto bottom = [](const forms::Control& c) { return c.Top() + c.Height(); };
            const auto right = [](const forms::Control& c) { return c.Left() + c.Width(); };
            // The tolerance box's height is the row height that the slot labels, buttons and plane
            // code are sized to.
            const int32_t h = d.txtTolerance.Height();
            const int32_t pixel =
                static_cast<int32_t>(platform::Service<platform::Screen>().TwipsPerPixelX());
            for (int16_t slot = 0; slot < 2; ++slot) {
                EXPECT_EQ(d.lblFeature(slot).Height(), h);
                // Each feature label starts 60 twips below the slot title, and its square button
                // sits flush against the label's right edge.
                EXPECT_EQ(d.lblFeature(slot).Top(), bottom(d.lblFeatureTitle) + 60);
                EXPECT_EQ(d.cmdFeature(slot).Top(), d.lblFeature(slot).Top());
                EXPECT_EQ(d.cmdFeature(slot).Width(), h);
                EXPECT_EQ(d.cmdFeature(slot).Height(), h);
                EXPECT_EQ(d.cmdFeature(slot).Left(), right(d.lblFeature(slot)));
            }
            // The datum button's right edge runs two pixels into the plane code. The pixel size in
            // twips comes from the screen service.
            EXPECT_EQ(right(d.cmdFeature(1)), d.lblViewingPlane.Left() + 2 * pixel);
            EXPECT_EQ(d.lblViewingPlane.Height(), h);
            EXPECT_EQ(d.lblViewingPlane.Top(), d.lblFeature(0).Top());
            EXPECT_EQ(d.txtTolerance.Top(), d.lblFeature(0).Top());
            // Doubled centres are compared, which avoids halving odd heights. The image's centre
            // must be within one twip of the text box's centre.
            EXPECT_LE(
                std::abs(d.imgTolerance.Top() * 2 + d.imgTolerance.Height() - (d.txtTolerance.Top() * 2 + h)),
                1);
            // Spacing is fixed in twips: the frame ends 210 below the feature row, the buttons sit
            // 180 below the frame with 120 between them, and the form ends 120 below Help.
            EXPECT_EQ(d.picMain.Height(), bottom(d.lblFeature(0)) + 210);
            EXPECT_EQ(right(d.cmdHelp), right(d.picMain));
            EXPECT_EQ(d.cmdHelp.Top(), bottom(d.picMain) + 180);
            EXPECT_EQ(right(d.cmdCancel) + 120, d.cmdHelp.Left());
            EXPECT_EQ(right(d.cmdOK) + 120, d.cmdCancel.Left());
            EXPECT_EQ(d.ScaleHeight(), bottom(d.cmdHelp) + 120);
            EXPECT_EQ(d.lblInstruct.Font().Size, 14);
            EXPECT_EQ(d.HelpContextID(), kind.helpContext);
            // Everything inside the main frame fits in it; only the datum's button meets the plane code.
            windows.Driver().Click("optZone");
            std::vector<const forms::Control*> inside;
            for (const forms::Control* control : d.Controls())
                if (control->Container() == &d.picMain && control->Visible())
                    inside.push_back(control);
            for (size_t i = 0; i < inside.size(); ++i) {
                EXPECT_LE(right(*inside[i]), d.picMain.Width()) << inside[i]->DisplayName();
                for (size_t j = i + 1; j < inside.size(); ++j) {
                    const forms::Control& a = *inside[i];
                    const forms::Control& b = *inside[j];
                    // The datum button meeting the plane code is the one overlap the layout is
                    // meant to have, so that pair is skipped.
                    if ((&a == &d.cmdFeature(1) && &b == &d.lblViewingPlane) ||
                        (&b == &d.cmdFeature(1) && &a == &d.lblViewingPlane))
                        continue;
                    // Two rectangles are apart when some edge of one lies at or beyond the
                    // opposite edge of the other.
                    const bool apart = right(a) <= b.Left() || right(b) <= a.Left() || bottom(a) <= b.Top() ||
                                       bottom(b) <= a.Top();
                    EXPECT_TRUE(apart) << a.DisplayName() << " overlaps " << b.DisplayName();
                }
            }
            End();
        }
    }
}
