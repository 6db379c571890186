/*
 * Runs the parallelism and perpendicularity dialogs from one class, with every difference read
 * from the ParallelPerpKind it is built with. The constructor places the Type frame and the slot
 * row inside picMain. Both Type options end in OnModeChange, which shows or hides the tolerance
 * controls, retitles the second slot and refills the default features. SetDefaultFeatures,
 * UpdateOKButton, RestrictPick and ExecuteRelation all branch on ZoneMode(). ExecuteRelation
 * either sends one Unit/Unit line with a report or sends the zone width and evaluation lines
 * through ExecuteEvaluation.
 */
#include "dialogs/ParallelPerpDialog.h"

#include "automation/Conversions.h"
#include "automation/DiagnoseError.h"
#include "dialogs/NumericBox.h"
#include "dialogs/RelationGeometry.h"
#include "features/FeatureTypes.h"
#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "ui/MessageBox.h"

namespace tolvane {

using namespace selectionsources;

namespace {

// The legal list of both slots; in 3-D the plane code follows as a 17th entry.
constexpr int16_t OrientationTypes[] = {3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28};

constexpr int32_t TypeText = 116026;
constexpr int32_t UnitUnitText = 116027;
constexpr int32_t ZoneText = 116028;

using namespace geometry;

// Designed geometry (twips). Inside picMain: the viewing plane frame on top, the Type frame below it;
// then one row with the feature, the tolerance (picture and box) and the datum with the plane code.
constexpr int32_t TypeFrameTop = Margin + PlaneFrameHeight + Margin;
constexpr int32_t TypeOptionWidth = 1800;
// The Type frame reuses the viewing plane frame's height, so the slot row starts one margin below
// it.
constexpr int32_t SlotRowTop = TypeFrameTop + PlaneFrameHeight + Margin;
constexpr int32_t MainWidth = zone::RowWidth;
constexpr int32_t MainHeight = SlotRowTop + TitleHeight + TitleGap + BoxHeight + Margin;

} // namespace

// mKind keeps a reference to kind, so the kind must outlive the dialog; Parallelism() and
// Perpendicularity() return namespace-level constants, which do.
ParallelPerpDialog::ParallelPerpDialog(const ParallelPerpKind& kind)
    : RelationDialog({.formName = std::string(kind.formName),
                      .captionText = kind.captionText,
                      .instructionText = kind.instructionText,
                      .helpContext = kind.helpContext,
                      .viewingPlane = true,
                      .reportGroup = true,
                      .coreDataAtStart = true,
                      .reportMode = kind.relationCode,
                      .reportsRefusedReportLine = kind.reportsRefusedReportLine,
                      .checksReportLineStatus = kind.checksReportLineStatus}),
      fraType(Add<forms::Frame>("fraType", picMain)),
      optUnitUnit(Add<forms::OptionButton>("optUnitUnit", fraType)),
      optZone(Add<forms::OptionButton>("optZone", fraType)),
      lblFeatureTitle(Add<forms::Label>("lblFeatureTitle", picMain)),
      lblDatum(Add<forms::Label>("lblDatum", picMain)),
      lblTolerance(Add<forms::Label>("lblTolerance", picMain)),
      imgTolerance(Add<forms::Image>("imgTolerance", picMain)),
      txtTolerance(Add<forms::TextBox>("txtTolerance", picMain)),
      lblViewingPlane(Add<forms::Label>("lblViewingPlane", picMain)), mKind(kind) {
    DesignHead(MainWidth, MainHeight);
    DesignViewingPlane();

    fraType.Move(Margin, TypeFrameTop, MainWidth - 2 * Margin, PlaneFrameHeight);
    optUnitUnit.Move(Margin, PlaneOptionTop, TypeOptionWidth, TitleHeight);
    optZone.Move(Margin + TypeOptionWidth + Margin, PlaneOptionTop, TypeOptionWidth, TitleHeight);
    // Unit/Unit is the starting mode: ZoneMode() reads optZone, which stays false until the user
    // picks it.
    optUnitUnit.SetValue(true);
    // A failed feature query of the mode change is shown; the dialog stays usable.
    optUnitUnit.Click = [this] { modMessageBox::ShowErrorsOf([this] { OnModeChange(); }); };
    optZone.Click = [this] { modMessageBox::ShowErrorsOf([this] { OnModeChange(); }); };

    constexpr int32_t boxTop = SlotRowTop + TitleHeight + TitleGap;
    lblFeatureTitle.Move(Margin, SlotRowTop, SlotWidth, TitleHeight);
    lblFeature(0).Move(Margin, boxTop, SlotWidth, BoxHeight);
    lblTolerance.Move(zone::BoxColumn, SlotRowTop, BoxWidth, TitleHeight);
    imgTolerance.Move(zone::ToleranceColumn, boxTop, PictureSize, PictureSize);
    txtTolerance.Move(zone::BoxColumn, boxTop, BoxWidth, BoxHeight);
    lblDatum.Move(zone::DatumColumn, SlotRowTop, zone::DatumWidth, TitleHeight);
    lblFeature(1).Move(zone::DatumColumn, boxTop, zone::DatumWidth, BoxHeight);
    lblViewingPlane.Move(zone::PlaneCodeColumn, boxTop, zone::PlaneCodeWidth, BoxHeight);
    lblViewingPlane.SetBorderStyle(forms::border::FixedSingle);
    lblViewingPlane.SetAlignment(forms::align::Center);
    lblViewingPlane.SetBackColor(forms::SysWindowBackground);
    // Edits to the tolerance box refresh the OK state, which in Zone requires a nonempty
    // tolerance.
    BindNumericBox(*this, txtTolerance, lblTolerance, [this] { UpdateOKButton(); });
}

// Sixteen types serve both slots; SetDefaultFeatures adds the plane type when ViewingPlane() is 0.
std::vector<int16_t> ParallelPerpDialog::StartLegalTypes() const {
    return {std::begin(OrientationTypes), std::end(OrientationTypes)};
}

void ParallelPerpDialog::LocalizeRelationTexts() {
    using modStringRes::ResString;
    fraType.SetCaption(ResString(TypeText));
    optUnitUnit.SetCaption(ResString(UnitUnitText));
    optZone.SetCaption(ResString(ZoneText));
    lblFeatureTitle.SetCaption(ResString(texts::FeatureTitle));
    lblDatum.SetCaption(ResString(texts::FeatureTitle));
    lblTolerance.SetCaption(ResString(texts::ToleranceTitle));
    lblViewingPlane.SetCaption(PlaneCode());
}

int32_t ParallelPerpDialog::SlotTop(int16_t) {
    // Both slots in one row, below the feature title.
    return RelationDialog::SlotTop(0);
}

// The form's header picture and the tolerance picture both show the kind's symbol key; the
// tolerance picture is stretched before LayOutToleranceAndDatum aligns it with the box and the
// plane code.
void ParallelPerpDialog::LayOutRelation() {
    // Pictures are named by key, as every form of the product names them (ui/Pictures.h).
    Image1.SetPicture(std::string(mKind.symbol));
    imgTolerance.SetPicture(std::string(mKind.symbol));
    imgTolerance.SetStretch(true);
    LayOutToleranceAndDatum(imgTolerance, txtTolerance, lblViewingPlane);
}

void ParallelPerpDialog::OnModeChange() {
    // Runs at load through FillSlotsAtLoad and on every Type option click. In Unit/Unit the
    // tolerance, its picture and the plane code are hidden and the second slot is titled as a
    // feature; in Zone they are shown and the second slot is titled as the datum.
    const bool zone = ZoneMode();
    for (forms::Control* control : std::initializer_list<forms::Control*>{&lblTolerance, &lblViewingPlane,
                                                                          &imgTolerance, &txtTolerance})
        control->SetVisible(zone);
    lblDatum.SetCaption(modStringRes::ResString(zone ? texts::DatumTitle : texts::FeatureTitle));
    SetDefaultFeatures();
}

// Keeps the plane code label in step with the chosen plane, then refills the defaults, which for
// parallelism in Unit/Unit run the base plane change.
void ParallelPerpDialog::ApplyViewingPlane() {
    lblViewingPlane.SetCaption(PlaneCode());
    SetDefaultFeatures();
}

void ParallelPerpDialog::SetDefaultFeatures() {
    // Parallelism between two features fills the slots as the frame does: query entries 0 and 1.
    if (!ZoneMode() && !mKind.unitDefaultsFromLastFeature) {
        RelationDialog::ApplyViewingPlane();
        return;
    }
    // Zone, or Unit/Unit for a kind that defaults from the last feature: in 3-D (ViewingPlane() 0)
    // the legal list has 17 entries, in a plane 16. Slot 0 then takes the host's last feature, the
    // query is refreshed against the new list and slot 1 is filled from it.
    std::vector<int16_t> types = StartLegalTypes();
    if (ViewingPlane() == 0)
        types.push_back(modFeatureTypes::PlaneType);
    SetLegalTypes(types);
    mSlots.FillFromLastFeature(0);
    RefreshFeatureQuery();
    mSlots.FillOtherFromQuery(1);
    UpdateOKButton();
}

// Both slots must show a feature; the tolerance text is needed only in Zone, so an empty box still
// enables OK in Unit/Unit.
void ParallelPerpDialog::UpdateOKButton() {
    cmdOK.SetEnabled(mSlots.ShowsFeature(0) && mSlots.ShowsFeature(1) &&
                     (!txtTolerance.Text().empty() || !ZoneMode()));
}

void ParallelPerpDialog::RestrictPick(FormSelectFeature& selectFeature, int16_t slot) {
    // In a viewing plane the plane and offset plane measurements are off for both slots; the datum
    // point option is off in every case.
    if (ViewingPlane() != 0) {
        selectFeature.SetMeasure(PlaneButton, false);
        selectFeature.SetMeasure(OffsetPlaneButton, false);
    }
    selectFeature.SetDatumFeature(DatumPointOption, false);
    if (slot == 1) {
        // Slot 1 loses the buttons from PointButton up to SphereButton in Unit/Unit, up to
        // LastButton in Zone, plus references outside the plane; slot 0 loses reference frame
        // features and the point, circle, ellipse and sphere measurements.
        const int16_t lastDisabled = ZoneMode() ? LastButton : SphereButton;
        for (int16_t button = PointButton; button <= lastDisabled; ++button)
            selectFeature.SetMeasure(button, false);
        DisableReferencesOutOfPlane(selectFeature);
    } else {
        selectFeature.DisableRefFrameFeatures();
        for (int16_t button : {PointButton, CircleButton, EllipseButton, SphereButton})
            selectFeature.SetMeasure(button, false);
    }
    RefreshFeatureQuery();
    // A host without existing features for the zone's feature leaves only measuring.
    if (slot == 0 && ZoneMode() && Val(HostVokVersion()) == 0)
        ForgetFeatureQuery();
}

int16_t ParallelPerpDialog::ExecuteRelation() {
    // Zone evaluates without a report; Unit/Unit sends one relation line, built from both slots'
    // captions and the plane code, through ExecuteWithReport.
    if (ZoneMode())
        return ExecuteZone();
    return ExecuteWithReport([this] {
        return UnitUnitLine(mKind, lblFeature(0).Caption(), lblFeature(1).Caption(), PlaneCode());
    });
}

int16_t ParallelPerpDialog::ExecuteZone() {
    try {
        // Returns 2, keeping the dialog open, when the feature library is not ready or its check
        // raises an Error, which is shown.
        if (!FeatureLibraryReady())
            return 2;
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
        return 2;
    }
    // Two lines in order: first the zone width from the typed tolerance, then the evaluation
    // against the datum in slot 1. ExecuteEvaluation recalls slot 0 before them when NeedsRecall
    // asks for it.
    const bool ran = ExecuteEvaluation(
        mKind.relationCode,
        {[this] { return ZoneToleranceLine(mKind, txtTolerance.Text()); },
         [this] { return ZoneEvaluationLine(mKind, lblFeature(1).Caption(), PlaneCode()); }});
    // A refused line or a run-time error leaves the dialog open for another try.
    return ran ? 1 : 2;
}

void ParallelPerpDialog::Terminate() {
    if (mKind.closesThroughAgentOnUnload)
        CloseBeforeUnload();
    RelationDialog::Terminate();
}

void ParallelPerpDialog::CloseBeforeUnload() {
    DialogAgent* agent = Agent();
    // A dialog that never loaded (no core data at Start) does not unload either.
    if (!agent || !IsLoaded())
        return;
    try {
        agent->InternalFormClose();
    } catch (const std::exception& e) {
        // Unloading goes on whatever the agent reports.
        Diagnose(Name() + " unload", e);
    }
}

} // namespace tolvane
