/*
 * Tests the concentricity/coaxiality relation in two layers: the pure rules in `conccoax` (plane
 * rule, datum check, datum type lists, reference axes, evaluation line) are called directly, and
 * the dialog is driven through `DialogSession`. A dialog test starts the agent on a simulated
 * `sim::World`, queues operator steps on `windows.Script()`, and calls `Run()` to play them. It
 * then reads what the host received through `Posted()`, the recorded label lines through
 * `Recorded()`, the stored number through `StoredSequence()`, and the message boxes through
 * `messages`. `EndAgent()` closes each run, so a loop of cases can start the agent again.
 * `FailingQueries` wraps the host context to make chosen feature queries fail.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "DialogSession.h"
#include "PickerState.h"
#include "dialogs/ConcCoaxDialog.h"
#include "dialogs/ConcCoaxRelation.h"
#include "features/FormSelectFeature.h"
#include "forms/ListView.h"
#include "forms/TabStrip.h"
#include "forms/Toolbar.h"
#include "platform/Locale.h"
#include "platform/Screen.h"
#include "support/Utilities.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

// The agent's host-side name, the form the fixture looks up, and the caption a slot shows while it
// holds no feature.
constexpr std::string_view ConcCoaxAgent = "Tolvane.ConcCoaxAgent";
constexpr std::string_view FormName = "FormConcCoax";
constexpr std::string_view NoFeature = "(none)";

using Options = std::array<bool, 4>;
// Only the space option is enabled.
constexpr Options OnlyNone = {true, false, false, false};
constexpr Options Every = {true, true, true, true};
// The three planes are enabled; space is not.
constexpr Options OnlyPlanes = {false, true, true, true};

// A host context whose feature queries fail with a host error; every other member is the host's.
class FailingQueries : public Object {
public:
    // Keeps the real host context and the member names whose calls must fail.
    FailingQueries(ObjectRef context, std::vector<std::string_view> failing)
        : mContext(std::move(context)), mFailing(std::move(failing)) {}
    // Names are compared ignoring case, so any spelling the dialog uses for a listed query hits
    // the failure. A match raises host error 1000 from "Host.Context". Any other name goes to the
    // wrapped context with its kind and arguments unchanged.
    Variant Invoke(std::string_view name, InvokeKind kind, Args args) override {
        for (std::string_view failing : mFailing)
            if (EqualsIgnoringCase(name, failing))
                Raise(1000, "Host.Context", "The feature list is not available.");
        return mContext->Invoke(name, kind, args);
    }

private:
    ObjectRef mContext;
    std::vector<std::string_view> mFailing;
};

// The key under which the program information file stores the last used sequence number, as in
// "RelationConcentricityCoaxiality=3\r\n".
constexpr std::string_view SequenceKey = "RelationConcentricityCoaxiality";

// Adds dialog-specific readers and queued pick sequences to the shared session.
class ConcCoaxDialogTest : public DialogSession {
protected:
    // Looks the dialog up by form name on each call, so it always reaches the instance of the
    // current run.
    ConcCoaxDialog& Conc() { return Dialog<ConcCoaxDialog>(FormName); }
    // Collects the four options' Enabled flags in option order, so the result compares directly
    // with `OnlyNone`, `Every` or `OnlyPlanes`.
    Options PlaneEnabled() {
        Options enabled{};
        for (int16_t option = 0; option < 4; ++option)
            enabled[option] = Conc().optViewingPlane(option).Enabled();
        return enabled;
    }
    // Returns the lowest-indexed option whose Value is set, or -1 when none is.
    int16_t SelectedPlane() {
        for (int16_t option = 0; option < 4; ++option)
            if (Conc().optViewingPlane(option).Value())
                return option;
        return -1;
    }
    // Reads the session folder's program.ini as raw bytes, so a later world can be given exactly
    // what an earlier run left.
    std::string InformationFile() { return test::ReadFileBytes(folder / "program.ini"); }
    // Queues picking `name` from the list of the select feature dialog for the slot.
    void PickFromList(int16_t slot, std::string_view name) {
        // Slot 0 is the feature and slot 1 the datum. The steps are only queued; they play when
        // `Run()` is called.
        windows.Script()
            .Click(slot == 0 ? "cmdFeature(0)" : "cmdFeature(1)")
            .Pick("lvFeatures", name)
            .Click("cmdOK");
    }
    // Opens the datum slot's picker and chooses an axis on its Reference Frame page instead of a
    // listed feature. The Z axis then shows as "ZA" in the slot, as the plane-change test expects.
    void PickReferenceAxis(std::string_view axis) {
        windows.Script()
            .Click("cmdFeature(1)")
            .Pick("TabStrip1", "Reference Frame")
            .Pick("optRefFrame", axis)
            .Click("cmdOK");
    }
};

} // namespace

// Each row lists feature types that share one expected result: the set of enabled options and the
// preselected option. Type 0 falls in the third group, which enables the planes and preselects XY.
TEST(ConcCoaxRelation, ThePlaneRuleFollowsTheFeaturesType) {
    struct Case {
        std::vector<int16_t> types;
        Options enabled;
        int16_t selected;
    } cases[] = {
        {{3, 10, 11, 12, 13, 14, 15}, OnlyNone, 0},
        {{7, 8, 9}, Every, 0},
        {{0, 1, 2, 4, 5, 6, 16, 17, 18, 19}, OnlyPlanes, 1},
    };
    // Every type is checked on its own, and the trace names the type that fails.
    for (const Case& c : cases)
        for (int16_t type : c.types) {
            SCOPED_TRACE(type);
            const conccoax::PlaneChoice choice = conccoax::PlaneRule(type);
            EXPECT_EQ(choice.enabled, c.enabled);
            EXPECT_EQ(choice.selected, c.selected);
        }
}

// `DatumAcceptable(feature, datum, plane)` takes the plane as an option index. A datum's
// acceptability depends on both the feature's type and the plane.
TEST(ConcCoaxRelation, TheDatumMustSuitTheFeature) {
    // Option indexes: 0 is space, 1 XY, 2 YZ.
    constexpr int16_t None = 0, XY = 1, YZ = 2;
    struct Case {
        int16_t feature;
        int16_t plane;
        std::vector<int16_t> acceptable;
        std::vector<int16_t> refused;
    } cases[] = {
        // An axis is evaluated in space against an axis.
        {10, None, {3, 10, 11, 12, 13, 14, 15}, {0, 1, 2, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19}},
        {3, XY, {3, 10, 15}, {1, 2, 4, 7}},
        // A sphere in space against a point-like or circular datum.
        {7, None, {1, 4, 5, 6, 7, 8, 9, 16, 17, 18}, {0, 2, 3, 10, 11, 12, 13, 14, 15, 19}},
        // A sphere in a plane, a circle or a point: anything but a plane.
        {9, YZ, {1, 3, 4, 9, 10, 15, 18}, {0, 2, 19}},
        {4, XY, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {0, 2, 19, 20, 5001}},
        {1, XY, {1, 3, 18}, {2}},
        // No feature yet counts as type 0.
        {0, XY, {1, 3}, {2}},
    };
    // Each case checks both directions: every listed acceptable datum passes, and every listed
    // refused one, including unlisted codes such as 20 and 5001, fails.
    for (const Case& c : cases) {
        SCOPED_TRACE("feature " + std::to_string(c.feature) + " plane " + std::to_string(c.plane));
        for (int16_t datum : c.acceptable)
            EXPECT_TRUE(conccoax::DatumAcceptable(c.feature, datum, c.plane)) << datum;
        for (int16_t datum : c.refused)
            EXPECT_FALSE(conccoax::DatumAcceptable(c.feature, datum, c.plane)) << datum;
    }
}

// The expected lists are compared in order, so the order of the types is part of the rule.
// `AllTypes` is `ConcentricTypes` followed by `CoaxialTypes`.
TEST(ConcCoaxRelation, TheDatumSlotOffersTheTypesThatSuit) {
    using conccoax::AllTypes, conccoax::CoaxialTypes, conccoax::ConcentricTypes, conccoax::DatumTypes;
    const std::vector<int16_t> all(AllTypes().begin(), AllTypes().end());
    EXPECT_EQ(all, (std::vector<int16_t>{1, 4, 5, 6, 18, 17, 16, 9, 8, 7, 3, 12, 11, 10, 15, 14, 13}));
    EXPECT_EQ(std::vector<int16_t>(ConcentricTypes().begin(), ConcentricTypes().end()),
              (std::vector<int16_t>{1, 4, 5, 6, 18, 17, 16, 9, 8, 7}));
    EXPECT_EQ(std::vector<int16_t>(CoaxialTypes().begin(), CoaxialTypes().end()),
              (std::vector<int16_t>{3, 12, 11, 10, 15, 14, 13}));
    // These compare data pointers, not contents: `DatumTypes` must hand back a view of the very
    // same storage. For example, type 7 in space (plane 0) gets the concentric list, and in XY
    // (plane 1) the full list.
    EXPECT_EQ(DatumTypes(7, 0).data(), ConcentricTypes().data());
    EXPECT_EQ(DatumTypes(7, 1).data(), AllTypes().data());
    EXPECT_EQ(DatumTypes(13, 0).data(), CoaxialTypes().data());
    EXPECT_EQ(DatumTypes(4, 2).data(), AllTypes().data());
    EXPECT_EQ(DatumTypes(0, 1).data(), AllTypes().data());
}

// Axes are numbered 1 to 3 for X, Y and Z, hence the `axis - 1` index. Each plane offers only the
// axis normal to it, and space offers all three.
TEST(ConcCoaxRelation, ReferenceAxesOfferedByPlane) {
    const std::array<std::array<bool, 3>, 4> offered = {{
        {true, true, true},   // 3-D: X, Y and Z
        {false, false, true}, // XY: Z
        {true, false, false}, // YZ: X
        {false, true, false}, // ZX: Y
    }};
    for (int16_t plane = 0; plane < 4; ++plane)
        for (int16_t axis = 1; axis <= 3; ++axis)
            EXPECT_EQ(conccoax::ReferenceAxisOffered(axis, plane), offered[plane][axis - 1])
                << "plane " << plane << " axis " << axis;
}

// The datum is trimmed, an empty plane code leaves out its field, and the tolerance is rewritten
// as a number. For example, "0.05" becomes "T.05" and "1.50" becomes "T1.5".
TEST(ConcCoaxRelation, TheEvaluationLineCarriesTheTrimmedDatumThePlaneAndTheTolerance) {
    struct Case {
        const char* datum;
        const char* plane;
        const char* tolerance;
        const char* line;
    } cases[] = {
        {"CYL2", "", "2", "I6 CYL2,T2"},
        {"CIR2", "XY", "2", "I6 CIR2,XY,T2"},
        {"  CIR2   ", "YZ", "0.05", "I6 CIR2,YZ,T.05"},
        {"DAT 1 ", "ZX", "1.50", "I6 DAT 1,ZX,T1.5"},
        {"ZA", "", "10", "I6 ZA,T10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conccoax::EvaluationLine(c.datum, c.plane, c.tolerance), c.line);
    // Under the German locale a comma is the decimal separator on input, yet the line still
    // carries a point. A lone comma is no number and throws.
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    EXPECT_EQ(conccoax::EvaluationLine("CIR2", "XY", "0,05"), "I6 CIR2,XY,T.05");
    EXPECT_THROW(conccoax::EvaluationLine("CIR2", "XY", ","), Error);
}

// A plane (type 2) and WD1 are no candidates, so both slots stay empty. The plane rule then
// applies as for type 0: planes only, with XY preselected and shown.
TEST_F(ConcCoaxDialogTest, WithoutFeaturesBothSlotsAreEmptyAndOnlyThePlanesAreOffered) {
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"PL1", 2}, {"WD1", 20}})), VbTrue);
    ConcCoaxDialog& dialog = Conc();
    EXPECT_EQ(dialog.lblFeature(0).Caption(), NoFeature);
    EXPECT_EQ(dialog.lblFeature(1).Caption(), NoFeature);
    EXPECT_EQ(PlaneEnabled(), OnlyPlanes);
    EXPECT_EQ(SelectedPlane(), 1);
    EXPECT_TRUE(dialog.lblViewingPlane.Visible());
    EXPECT_EQ(dialog.lblViewingPlane.Caption(), "XY");
    // Typed through the driver directly rather than queued, and checked without a `Run()`. A
    // tolerance alone does not enable OK while the slots are empty.
    windows.Driver().Type("txtTolerance", "1");
    EXPECT_FALSE(dialog.cmdOK.Enabled());
}

TEST_F(ConcCoaxDialogTest, LoadFillsTheSlotsAndAppliesThePlaneRuleForTheFeature) {
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        std::string_view feature;
        std::string_view datum;
        Options enabled;
        int16_t plane;
    } cases[] = {
        {"cylinder", {{"CY1", 10}, {"CY2", 11}, {"CIR1", 4}}, "CY1", "CY2", OnlyNone, 0},
        {"cylinder whose only axis is itself", {{"CY1", 10}, {"CIR1", 4}}, "CY1", NoFeature, OnlyNone, 0},
        {"sphere: the datum from the concentric types",
         {{"SPH1", 7}, {"LN1", 3}, {"CIR1", 4}},
         "SPH1",
         "CIR1",
         Every,
         0},
        {"circle: the datum from every type", {{"CIR1", 4}, {"LN1", 3}}, "CIR1", "LN1", OnlyPlanes, 1},
        {"one point", {{"PT1", 1}}, "PT1", NoFeature, OnlyPlanes, 1},
        {"planes are no candidates",
         {{"PL1", 2}, {"CON1", 13}, {"PL2", 2}, {"CY1", 12}},
         "CON1",
         "CY1",
         OnlyNone,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(ConcCoaxAgent, WorldWith(c.features)), VbTrue);
        ConcCoaxDialog& dialog = Conc();
        EXPECT_EQ(dialog.lblFeature(0).Caption(), c.feature);
        EXPECT_EQ(dialog.lblFeature(1).Caption(), c.datum);
        EXPECT_EQ(PlaneEnabled(), c.enabled);
        EXPECT_EQ(SelectedPlane(), c.plane);
        // The plane code label is visible exactly when a plane, not space, is selected.
        EXPECT_EQ(dialog.lblViewingPlane.Visible(), c.plane != 0);
        EXPECT_FALSE(dialog.cmdOK.Enabled());
        // OK needs a tolerance as well as a datum. With ".1" typed, OK follows whether load found
        // a datum.
        windows.Driver().Type("txtTolerance", ".1");
        EXPECT_EQ(dialog.cmdOK.Enabled(), c.datum != NoFeature);
        EndAgent();
    }
}

// Each `look` queues a snapshot step between the picks, so every value is read at its point in the
// sequence during the single `Run()`. The trace shows that picking a circle again resets the
// selection to XY, not to the ZX chosen for the sphere.
TEST_F(ConcCoaxDialogTest, PickingTheFeatureAppliesThePlaneRuleAndRunsThePlaneChange) {
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"CIR1", 4}, {"CY1", 10}, {"SPH1", 7}, {"LN1", 3}})), VbTrue);
    ConcCoaxDialog& dialog = Conc();
    std::vector<Options> enabled;
    std::vector<int16_t> planes;
    std::vector<std::string> codes;
    // The snapshot records the enabled set, the selected option, and the plane code, or "hidden"
    // when the label is not shown.
    const auto look = [&](std::string_view what) {
        windows.Script().Do(std::string(what), [&](forms::OperatorDriver&) {
            enabled.push_back(PlaneEnabled());
            planes.push_back(SelectedPlane());
            codes.push_back(dialog.lblViewingPlane.Visible() ? dialog.lblViewingPlane.Caption() : "hidden");
        });
    };
    windows.Script().Click("optViewingPlane(2)");
    look("circle in YZ");
    PickFromList(0, "CY1");
    look("cylinder");
    PickFromList(0, "SPH1");
    look("sphere");
    windows.Script().Click("optViewingPlane(3)");
    look("sphere in ZX");
    PickFromList(0, "CIR1");
    look("circle again");
    PickFromList(0, "LN1");
    look("line");
    Run();
    EXPECT_EQ(enabled, (std::vector<Options>{OnlyPlanes, OnlyNone, Every, Every, OnlyPlanes, OnlyNone}));
    EXPECT_EQ(planes, (std::vector<int16_t>{2, 0, 0, 3, 1, 0}));
    EXPECT_EQ(codes, (std::vector<std::string>{"YZ", "hidden", "hidden", "ZX", "XY", "hidden"}));
}

// Expected sequence: with a sphere in space, the Z axis datum leaves OK disabled. Switching to XY
// alone changes nothing. Typing 5 re-evaluates and enables OK. Going back to space keeps OK
// enabled until the backspace edit re-evaluates and disables it.
TEST_F(ConcCoaxDialogTest, APlaneChangeReevaluatesNothingUntilAnEntryChanges) {
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"SPH1", 7}, {"CIR1", 4}})), VbTrue);
    ConcCoaxDialog& dialog = Conc();
    std::vector<bool> ok;
    std::vector<std::string> slots;
    const auto look = [&](std::string_view what) {
        windows.Script().Do(std::string(what), [&](forms::OperatorDriver&) {
            ok.push_back(dialog.cmdOK.Enabled());
            slots.push_back(dialog.lblFeature(0).Caption() + "," + dialog.lblFeature(1).Caption());
        });
    };
    // A sphere in space does not take an axis as datum; in a plane it does.
    PickReferenceAxis("Z Axis");
    windows.Script().Type("txtTolerance", "1");
    look("sphere in space about the Z axis");
    windows.Script().Click("optViewingPlane(1)");
    look("switched to XY");
    windows.Script().Type("txtTolerance", "5");
    look("tolerance changed");
    windows.Script().Click("optViewingPlane(0)");
    look("back in space");
    // "\b" is a backspace key, so the tolerance "15" becomes "1" and the text still counts as
    // changed.
    windows.Script().Type("txtTolerance", "\b");
    look("tolerance changed again");
    Run();
    EXPECT_EQ(ok, (std::vector<bool>{false, false, true, true, false}));
    // The default features are not filled again either.
    EXPECT_EQ(slots, std::vector<std::string>(5, "SPH1,ZA"));
}

// Load puts CIR1 in the feature slot and CIR2 in the datum slot. A cylinder then refuses the
// circle as datum, and a line is accepted for both the cylinder and the circle.
TEST_F(ConcCoaxDialogTest, TheDatumsTypeDecidesWhetherOKIsEnabled) {
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"CIR1", 4}, {"CIR2", 5}, {"CY1", 10}, {"LN1", 3}})), VbTrue);
    ConcCoaxDialog& dialog = Conc();
    std::vector<bool> ok;
    const auto look = [&](std::string_view what) {
        windows.Script().Do(std::string(what),
                            [&](forms::OperatorDriver&) { ok.push_back(dialog.cmdOK.Enabled()); });
    };
    windows.Script().Type("txtTolerance", "0.1");
    look("circle about a circle");
    PickFromList(0, "CY1");
    look("cylinder about a circle");
    PickFromList(1, "LN1");
    look("cylinder about a line");
    PickFromList(0, "CIR1");
    look("circle about a line");
    Run();
    EXPECT_EQ(ok, (std::vector<bool>{true, false, true, true}));
    // A plane is never a datum, whatever the feature.
    for (int16_t plane = 0; plane < 4; ++plane)
        EXPECT_FALSE(conccoax::DatumAcceptable(dialog.SlotType(0), 2, plane));
}

// Opens the picker for one slot, captures its state while it is open, and cancels, so the dialog
// itself is left unchanged. Slot 0 has no reference frame page and offers the measure buttons;
// slot 1 has the page and no measure buttons.
TEST_F(ConcCoaxDialogTest, ThePickIsRestrictedPerSlotAndPlane) {
    using Strings = std::vector<std::string>;
    // Width, Plane and OffsetPlane are never measured here; a datum is never measured.
    const Strings featureMeasures = {"Point", "Circle",   "Ellipse", "Sphere",
                                     "Line",  "Cylinder", "Cone",    "StepCylinder"};
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        const char* plane; // option clicked first, or nullptr
        int16_t slot;
        bool referencePage;
        // Indexes of the enabled reference-frame options. 0 appears only in a plane and 1 to 3
        // only as the axes that plane offers, per `ReferenceAxisOffered`.
        std::vector<int16_t> references; // the enabled reference-frame choices
        Strings rows;
    } cases[] = {
        {"circle in XY: the datum point and the Z axis",
         {{"CIR1", 4}, {"PL1", 2}, {"CY1", 10}, {"SPH1", 7}},
         nullptr,
         1,
         true,
         {0, 3},
         {"CIR1", "CY1", "SPH1"}},
        {"circle in YZ: the X axis",
         {{"CIR1", 4}, {"CY1", 10}},
         "optViewingPlane(2)",
         1,
         true,
         {0, 1},
         {"CIR1", "CY1"}},
        {"circle in ZX: the Y axis",
         {{"CIR1", 4}, {"CY1", 10}},
         "optViewingPlane(3)",
         1,
         true,
         {0, 2},
         {"CIR1", "CY1"}},
        {"cylinder in space: three axes, no datum point, coaxial candidates",
         {{"CY1", 10}, {"CIR1", 4}, {"LN1", 3}, {"PT1", 1}},
         nullptr,
         1,
         true,
         {1, 2, 3},
         {"CY1", "LN1"}},
        {"sphere in space: concentric candidates",
         {{"SPH1", 8}, {"CIR1", 4}, {"LN1", 3}, {"PT1", 1}},
         nullptr,
         1,
         true,
         {1, 2, 3},
         {"SPH1", "CIR1", "PT1"}},
        {"sphere in XY: every candidate, the datum point and the Z axis",
         {{"SPH1", 8}, {"CIR1", 4}, {"LN1", 3}},
         "optViewingPlane(1)",
         1,
         true,
         {0, 3},
         {"SPH1", "CIR1", "LN1"}},
        {"feature: no reference frame, every concentric and coaxial feature",
         {{"CIR1", 4}, {"PL1", 2}, {"CY1", 10}, {"WD1", 20}, {"PT1", 1}},
         nullptr,
         0,
         false,
         {},
         {"CIR1", "CY1", "PT1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(ConcCoaxAgent, WorldWith(c.features)), VbTrue);
        PickerState picker;
        if (c.plane)
            windows.Script().Click(c.plane);
        // The capture runs as a queued step, so `picker` is filled only during `Run()` while the
        // select feature dialog is the active form.
        windows.Script()
            .Click(c.slot == 0 ? "cmdFeature(0)" : "cmdFeature(1)")
            .Do("the select feature dialog",
                [&](forms::OperatorDriver& driver) { picker = PickerState::Of(driver); })
            .Click("cmdCancel");
        Run();
        EXPECT_EQ(picker.rows, c.rows);
        EXPECT_EQ(picker.referencePage, c.referencePage);
        EXPECT_EQ(picker.references, c.references);
        EXPECT_EQ(picker.measures, c.slot == 0 ? featureMeasures : Strings{});
        EndAgent();
    }
}

// With host version "0" the cylinder CY1 is left out of the list. Measuring a cone from the
// toolbar is still taken, because the legal list checked for a measured feature holds every type.
TEST_F(ConcCoaxDialogTest, AHostWithoutVersionListsOnlyConcentricFeaturesButMeasuresAnyLegalOne) {
    struct Case {
        const char* version;
        std::vector<std::string> rows;
    } cases[] = {{"0", {"CIR1", "PT1"}}, {"4.2", {"CIR1", "CY1", "PT1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        sim::World world = WorldWith({{"CIR1", 4}, {"CY1", 10}, {"PT1", 1}});
        world.hostVersion = c.version;
        // The toolbar's Cone button makes the host return CON7 of type 13, which becomes the
        // feature and applies its plane rule.
        world.measure["Cone"] = {"CON7", 13};
        ASSERT_EQ(Start(ConcCoaxAgent, std::move(world)), VbTrue);
        std::vector<std::string> rows;
        windows.Script()
            .Click("cmdFeature(0)")
            .Do("rows", [&](forms::OperatorDriver& driver) { rows = PickerState::Of(driver).rows; })
            .ClickToolbarButton("tbMeasure", "Cone");
        Run();
        EXPECT_EQ(rows, c.rows);
        // The legal list is every type: the measured cone is the feature, and the plane rule follows it.
        EXPECT_EQ(Conc().lblFeature(0).Caption(), "CON7");
        EXPECT_EQ(PlaneEnabled(), OnlyNone);
        EndAgent();
    }
}

// When the world's current feature is not the relation's feature, "RF <feature>" is posted before
// the evaluation line. The recorded label line then joins "3", the name Compute_CONC1 and every
// posted line with " | ".
TEST_F(ConcCoaxDialogTest, ExecutionRecallsTheFeatureUnlessCurrentAndRecordsItsLines) {
    struct Case {
        const char* what;
        std::vector<sim::Feature> features;
        std::string current;
        const char* plane; // option clicked, or nullptr
        std::vector<std::string> posted;
    } cases[] = {
        {"cylinder current, in space", {{"CY1", 10}, {"CY2", 10}}, "CY1", nullptr, {"I6 CY2,T2"}},
        {"cylinder not current", {{"CY1", 10}, {"CY2", 10}}, "CY2", nullptr, {"RF CY1", "I6 CY2,T2"}},
        {"circle in XY", {{"CIR1", 4}, {"CIR2", 4}}, "CIR1", nullptr, {"I6 CIR2,XY,T2"}},
        {"circle in YZ",
         {{"CIR1", 4}, {"CIR2", 4}},
         "PL9",
         "optViewingPlane(2)",
         {"RF CIR1", "I6 CIR2,YZ,T2"}},
        {"circle in ZX", {{"CIR1", 4}, {"CIR2", 4}}, "CIR1", "optViewingPlane(3)", {"I6 CIR2,ZX,T2"}},
        {"sphere in space", {{"SPH1", 7}, {"SPH2", 7}}, "SPH1", nullptr, {"I6 SPH2,T2"}},
        {"datum named with blanks", {{"CIR1", 4}, {" CIR2  ", 4}}, "CIR1", nullptr, {"I6 CIR2,XY,T2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Start(ConcCoaxAgent, WorldWith(c.features, c.current)), VbTrue);
        if (c.plane)
            windows.Script().Click(c.plane);
        windows.Script().Type("txtTolerance", "2").Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), c.posted);
        // Builds the expected label line from the case's own posted lines, so both lists must
        // agree.
        std::string recorded = "3 | Compute_CONC1";
        for (const std::string& line : c.posted)
            recorded += " | " + line;
        EXPECT_EQ(Recorded(), std::vector<std::string>{recorded});
        EXPECT_EQ(Conc().Result(), 1);
        EXPECT_FALSE(Conc().Visible());
        EXPECT_TRUE(TranscriptHas("complete"));
        EndAgent();
    }
}

// "0,05" in the German locale reaches the host as "T.05".
TEST_F(ConcCoaxDialogTest, AToleranceTypedWithTheLocalesDecimalCommaIsSentWithAPoint) {
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1")), VbTrue);
    windows.Script().Type("txtTolerance", "0,05").Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), std::vector<std::string>{"I6 CY2,T.05"});
}

// Both failures are swallowed with no message. The datum picker still opens, with no rows.
TEST_F(ConcCoaxDialogTest, HostErrorsOfTheFeatureQueriesAreIgnored) {
    // Without a list the dialog opens empty; without a last feature, the feature is recalled although
    // the host names it current.
    const std::vector<std::string_view> both = {"FeatureQuery", "FeatureGetLast"};
    // The fourth argument of `Start` wraps the host context the agent receives.
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1"), "",
                    [&](ObjectRef context) { return ObjectRef(MakeRef<FailingQueries>(context, both)); }),
              VbTrue);
    EXPECT_EQ(Conc().lblFeature(0).Caption(), NoFeature);
    EXPECT_EQ(Conc().lblFeature(1).Caption(), NoFeature);
    std::optional<std::vector<std::string>> rows;
    windows.Script()
        .Click("cmdFeature(1)")
        .Do("rows", [&](forms::OperatorDriver& d) { rows = PickerState::Of(d).rows; })
        .Click("cmdCancel");
    Run();
    ASSERT_TRUE(rows.has_value()) << "the pick did not open";
    EXPECT_TRUE(rows->empty());
    EXPECT_TRUE(messages.empty());
    EndAgent();

    // With only the last-feature query failing, the dialog cannot tell that CY1 is current, so "RF
    // CY1" is still posted.
    const std::vector<std::string_view> last = {"FeatureGetLast"};
    ASSERT_EQ(Start(ConcCoaxAgent, WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1"), "",
                    [&](ObjectRef context) { return ObjectRef(MakeRef<FailingQueries>(context, last)); }),
              VbTrue);
    windows.Script().Type("txtTolerance", "2").Click("cmdOK");
    Run();
    EXPECT_EQ(Posted(), (std::vector<std::string>{"RF CY1", "I6 CY2,T2"}));
    EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | Compute_CONC1 | RF CY1 | I6 CY2,T2"});
    EXPECT_TRUE(messages.empty());
}

// The number is taken from the stored value plus one, or 1 when nothing is stored. When the host
// answers status 7 on the I6 line, no label is recorded, yet the number 4 is still stored, because
// the evaluation line has run.
TEST_F(ConcCoaxDialogTest, SequenceNumbersAreConsumedOnceTheEvaluationLineHasRun) {
    struct Case {
        const char* what;
        std::string stored;
        std::string json;
        std::string name;      // in the recorded label line; empty when nothing is recorded
        std::string afterward; // stored number after the run
    } cases[] = {
        {"nothing stored yet", "", "{}", "Compute_CONC1", "1"},
        {"next after three", "RelationConcentricityCoaxiality=3\r\n", "{}", "Compute_CONC4", "4"},
        {"host status not 0", "RelationConcentricityCoaxiality=3\r\n",
         R"({"lines": [{"match": "^I6", "status": 7}]})", "", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(
            Start(ConcCoaxAgent, WorldWithSequences({{"CY1", 10}, {"CY2", 10}}, "PL9", c.stored, c.json)),
            VbTrue);
        windows.Script().Type("txtTolerance", ".01").Click("cmdOK");
        Run();
        if (c.name.empty())
            EXPECT_TRUE(Recorded().empty());
        else
            EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | " + c.name + " | RF CY1 | I6 CY2,T.01"});
        EXPECT_EQ(StoredSequence(SequenceKey), c.afterward);
        EXPECT_TRUE(messages.empty());
        // The dialog closes whatever the host answered.
        EXPECT_EQ(Conc().Result(), 1);
        EXPECT_FALSE(Conc().Visible());
        EXPECT_TRUE(TranscriptHas("complete"));
        EndAgent();
    }
}

// `TerminateOn` makes the host refuse the first line matching the pattern, and cmdButton(1)
// dismisses the message that follows. The stored 6 must then be unchanged for both refused lines.
TEST_F(ConcCoaxDialogTest, ARefusedLineLeavesTheSequenceNumberForTheNextRun) {
    for (const char* refused : {"^RF", "^I6"}) {
        SCOPED_TRACE(refused);
        messages.clear();
        ASSERT_EQ(Start(ConcCoaxAgent,
                        WorldWithSequences({{"CY1", 10}, {"CY2", 10}}, "PL9",
                                           "RelationConcentricityCoaxiality=6\r\n", TerminateOn(refused))),
                  VbTrue);
        windows.Script().Type("txtTolerance", "1").Click("cmdOK").Click("cmdButton(1)"); // message 121068
        Run();
        ExpectRefusedRun(SequenceKey, "6");
        const std::string kept = InformationFile();
        EndAgent();

        // The next run on the same program takes the number the refused run left unused.
        sim::World world = WorldWith({{"CY1", 10}, {"CY2", 10}}, "PL9");
        // The refused run's program.ini is handed to a fresh world, so the next run starts from
        // the kept 6 and records Compute_CONC7.
        world.informationFile = {"program.ini", kept};
        ASSERT_EQ(Start(ConcCoaxAgent, std::move(world)), VbTrue);
        windows.Script().Type("txtTolerance", "1").Click("cmdOK");
        Run();
        EXPECT_EQ(Recorded(), std::vector<std::string>{"3 | Compute_CONC7 | RF CY1 | I6 CY2,T1"});
        EXPECT_EQ(StoredSequence(SequenceKey), "7");
        EndAgent();
    }
}

// The button click is queued before `Start`, so it can dismiss the message box that appears during
// start-up. `Start` still returns `VbTrue`, but the form is never loaded and no "complete" entry
// is written.
TEST_F(ConcCoaxDialogTest, CoreDataUnavailableAtStartShowsTheMessageAndNoDialog) {
    sim::World world = WorldWith({{"CY1", 10}, {"CY2", 10}}, "CY1");
    world.coreDataAvailable = false;
    windows.Script().Click("cmdButton(1)");
    EXPECT_EQ(Start(ConcCoaxAgent, std::move(world)), VbTrue);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The core data of the host application cannot be initialized.");
    forms::Form* form = windows.FindForm(FormName);
    EXPECT_TRUE(form == nullptr || !form->IsLoaded());
    EXPECT_FALSE(TranscriptHas("complete"));
}

// Checks the layout in desk and large format. The four row controls share `top`, 60 twips below
// the title, and the tolerance box's height `h`. The command buttons are spaced 120 twips apart,
// below `picMain`.
TEST_F(ConcCoaxDialogTest, LayoutPutsTheSlotsTheToleranceAndThePlaneCodeInOneRow) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "desk");
        sim::World world = WorldWith({{"CIR1", 4}, {"CIR2", 4}}, "CIR1");
        world.largeFormat = Variant(large);
        ASSERT_EQ(Start(ConcCoaxAgent, std::move(world)), VbTrue);
        ConcCoaxDialog& d = Conc();
        const auto bottom = [](const forms::Control& control) { return control.Top() + control.Height(); };
        const auto right = [](const forms::Control& control) { return control.Left() + control.Width(); };
        const int32_t h = d.txtTolerance.Height();
        // Converts one pixel to twips for the allowance at the plane code.
        const int32_t pixel = platform::Service<platform::Screen>().TwipsPerPixelX();
        const int32_t top = bottom(d.lblFeatureTitle) + 60;
        for (const forms::Control* control : std::initializer_list<const forms::Control*>{
                 &d.lblFeature(0), &d.lblFeature(1), &d.lblViewingPlane, &d.txtTolerance}) {
            EXPECT_EQ(control->Top(), top) << control->DisplayName();
            EXPECT_EQ(control->Height(), h) << control->DisplayName();
        }
        EXPECT_EQ(d.cmdFeature(0).Left(), right(d.lblFeature(0)));
        // The datum button may reach up to two pixels into the plane code label.
        EXPECT_EQ(d.cmdFeature(1).Left(), d.lblViewingPlane.Left() - h + 2 * pixel);
        for (int16_t slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(d.cmdFeature(slot).Top(), top);
            EXPECT_EQ(d.cmdFeature(slot).Width(), h);
            EXPECT_EQ(d.cmdFeature(slot).Height(), h);
        }
        // The datum's label ends where its button begins; the button does not cover the plane code.
        EXPECT_LE(right(d.lblFeature(1)), d.cmdFeature(1).Left());
        EXPECT_LE(right(d.cmdFeature(1)) - d.lblViewingPlane.Left(), 2 * pixel);
        // Compares doubled values, so the image's vertical centre matches the row's within one
        // twip without halving. For example, with `top` 1000 and `h` 300 the doubled row centre is
        // 2300, matched by an image with top 1050 and height 200.
        EXPECT_LE(std::abs(d.imgTolerance.Top() * 2 + d.imgTolerance.Height() - (top * 2 + h)), 1);
        EXPECT_LE(right(d.imgTolerance), d.txtTolerance.Left());
        EXPECT_LE(right(d.cmdFeature(0)), d.imgTolerance.Left());
        EXPECT_LE(right(d.txtTolerance), d.lblFeature(1).Left());
        EXPECT_LE(right(d.lblViewingPlane), d.picMain.Width());
        EXPECT_LE(bottom(*d.fraViewingPlane), d.lblFeatureTitle.Top());
        // The main panel ends 210 twips below the row.
        EXPECT_EQ(d.picMain.Height(), top + h + 210);
        EXPECT_EQ(right(d.cmdHelp), right(d.picMain));
        EXPECT_EQ(d.cmdHelp.Top(), bottom(d.picMain) + 180);
        EXPECT_EQ(right(d.cmdCancel) + 120, d.cmdHelp.Left());
        EXPECT_EQ(right(d.cmdOK) + 120, d.cmdCancel.Left());
        EXPECT_EQ(d.ScaleHeight(), bottom(d.cmdHelp) + 120);
        EXPECT_EQ(d.lblInstruct.Font().Size, 14);
        EXPECT_EQ(d.HelpContextID(), 17003);
        EXPECT_EQ(d.Caption(), "Concentricity / Coaxiality");
        EndAgent();
    }
}
