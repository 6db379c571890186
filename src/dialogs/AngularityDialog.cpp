/*
 * Builds the angularity relation dialog on RelationDialog. It lays out a feature slot, a tolerance
 * box with its symbol, a datum slot with a plane code label and a nominal angle box, and it
 * supplies the hooks the base calls for texts, layout, default features, pick restrictions and
 * execution. The legal feature types and pick restrictions come from AngularityRelation and follow
 * the selected viewing plane, so a plane change resets the default features. Execution hands two
 * line builders, one for the tolerance line and one for the evaluation line, to ExecuteEvaluation.
 */
#include "dialogs/AngularityDialog.h"

#include "automation/Conversions.h"
#include "dialogs/AngularityRelation.h"
#include "dialogs/NumericBox.h"
#include "dialogs/RelationGeometry.h"
#include "features/FormSelectFeature.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"

namespace tolvane {

namespace {

constexpr int32_t CaptionText = 116011;
constexpr int32_t InstructionText = 116013;
constexpr int32_t HelpContext = 17001;
constexpr int16_t RelationCode = 5004;
constexpr const char* Symbol = "Angularity";

using namespace geometry;

// Designed geometry (twips). Inside picMain: the viewing plane frame on top; below it one row with the
// feature, the tolerance (picture and box) and the datum with the plane code; the nominal angle under
// the tolerance.
constexpr int32_t FirstRowTop = Margin + PlaneFrameHeight + Margin;
// The second row starts below the first row's title, gap and box, with two margins between the
// rows.
constexpr int32_t SecondRowTop = FirstRowTop + TitleHeight + TitleGap + BoxHeight + 2 * Margin;
constexpr int32_t MainWidth = zone::RowWidth;

} // namespace

AngularityDialog::AngularityDialog()
    : RelationDialog({.formName = "FormAngularity",
                      .captionText = CaptionText,
                      .instructionText = InstructionText,
                      .helpContext = HelpContext,
                      .viewingPlane = true,
                      .coreDataAtStart = true,
                      .closesWhateverHappened = true}),
      lblFeatureTitle(Add<forms::Label>("lblFeatureTitle", picMain)),
      lblTolerance(Add<forms::Label>("lblTolerance", picMain)),
      imgTolerance(Add<forms::Image>("imgTolerance", picMain)),
      txtTolerance(Add<forms::TextBox>("txtTolerance", picMain)),
      lblDatum(Add<forms::Label>("lblDatum", picMain)),
      lblViewingPlane(Add<forms::Label>("lblViewingPlane", picMain)),
      lblNomAngle(Add<forms::Label>("lblNomAngle", picMain)),
      txtAngle(Add<forms::TextBox>("txtAngle", picMain)) {
    // The main area is made tall enough for the second row's title, gap and angle box, plus a
    // bottom margin.
    DesignHead(MainWidth, SecondRowTop + TitleHeight + TitleGap + BoxHeight + Margin);

    DesignViewingPlane();

    constexpr int32_t firstBoxTop = FirstRowTop + TitleHeight + TitleGap;
    lblFeatureTitle.Move(Margin, FirstRowTop, SlotWidth, TitleHeight);
    // lblFeature(0) and lblFeature(1) are the base's slot labels for the feature and the datum,
    // and both sit in the first row.
    lblFeature(0).Move(Margin, firstBoxTop, SlotWidth, BoxHeight);
    lblTolerance.Move(zone::BoxColumn, FirstRowTop, BoxWidth, TitleHeight);
    imgTolerance.Move(zone::ToleranceColumn, firstBoxTop, PictureSize, PictureSize);
    txtTolerance.Move(zone::BoxColumn, firstBoxTop, BoxWidth, BoxHeight);
    lblDatum.Move(zone::DatumColumn, FirstRowTop, zone::DatumWidth, TitleHeight);
    lblFeature(1).Move(zone::DatumColumn, firstBoxTop, zone::DatumWidth, BoxHeight);
    lblViewingPlane.Move(zone::PlaneCodeColumn, firstBoxTop, zone::PlaneCodeWidth, BoxHeight);
    // The plane code is shown as a bordered, centred label in the window background colour, so it
    // sits like a box beside the datum.
    lblViewingPlane.SetBorderStyle(forms::border::FixedSingle);
    lblViewingPlane.SetBackColor(forms::SysWindowBackground);
    lblViewingPlane.SetAlignment(forms::align::Center);
    lblNomAngle.Move(zone::BoxColumn, SecondRowTop, BoxWidth + PictureSize, TitleHeight);
    txtAngle.Move(zone::BoxColumn, SecondRowTop + TitleHeight + TitleGap, BoxWidth, BoxHeight);

    // Every edit of either number box re-evaluates the OK button.
    const auto update = [this] { UpdateOKButton(); };
    BindNumericBox(*this, txtTolerance, lblTolerance, update);
    // Only the nominal angle may carry a leading minus; the tolerance box is bound without one.
    BindNumericBox(*this, txtAngle, lblNomAngle, update, NumericSign::LeadingMinus);
}

std::vector<int16_t> AngularityDialog::StartLegalTypes() const {
    // Starts with the list that AngularityLegalTypes gives for any nonzero plane, which is the
    // in-plane types.
    const std::span<const int16_t> types = AngularityLegalTypes(1);
    return {types.begin(), types.end()};
}

void AngularityDialog::LocalizeRelationTexts() {
    using modStringRes::ResString;
    lblFeatureTitle.SetCaption(ResString(texts::FeatureTitle));
    lblTolerance.SetCaption(ResString(texts::ToleranceTitle));
    lblDatum.SetCaption(ResString(texts::DatumTitle));
    lblNomAngle.SetCaption(ResString(texts::NominalAngleTitle));
    // The plane code label is refilled along with the texts, so it shows the current plane.
    lblViewingPlane.SetCaption(PlaneCode());
}

int32_t AngularityDialog::SlotTop(int16_t) {
    // Both slots in one row, below the feature title.
    return RelationDialog::SlotTop(0);
}

void AngularityDialog::LayOutRelation() {
    Image1.SetPicture(Symbol);
    imgTolerance.SetPicture(Symbol);
    imgTolerance.SetStretch(true);
    LayOutToleranceAndDatum(imgTolerance, txtTolerance, lblViewingPlane);
}

void AngularityDialog::ApplyViewingPlane() {
    lblViewingPlane.SetCaption(PlaneCode());
    // The legal types depend on the plane, so a plane change refills both slots.
    SetDefaultFeatures();
}

void AngularityDialog::SetDefaultFeatures() {
    // The legal list is set first, so that filling slot 0 and the query that follows both use this
    // plane's types.
    SetLegalTypes(AngularityLegalTypes(ViewingPlane()));
    mSlots.FillFromLastFeature(0);
    RefreshFeatureQuery();
    // The query is refreshed before the datum is filled, so the datum comes from the list for the
    // new legal types.
    mSlots.FillOtherFromQuery(1);
    UpdateOKButton();
}

void AngularityDialog::UpdateOKButton() {
    // OK needs both slots to show a feature and both number boxes to be non-empty.
    cmdOK.SetEnabled(mSlots.ShowsFeature(0) && mSlots.ShowsFeature(1) && !txtTolerance.Text().empty() &&
                     !txtAngle.Text().empty());
}

void AngularityDialog::RestrictPick(FormSelectFeature& selectFeature, int16_t slot) {
    const PickRestriction pick = AngularityPick(slot, ViewingPlane());
    // Each measure button and reference option that AngularityPick names is disabled for this
    // pick; nothing is enabled here.
    for (int16_t button : pick.disabledMeasures)
        selectFeature.SetMeasure(button, false);
    for (int16_t option : pick.disabledReferences)
        selectFeature.SetDatumFeature(option, false);
    if (pick.referencePageRemoved)
        selectFeature.DisableRefFrameFeatures();
    RefreshFeatureQuery();
    // A host without existing features for the evaluated slot leaves only measuring.
    if (slot == 0 && Val(HostVokVersion()) == 0)
        ForgetFeatureQuery();
}

int16_t AngularityDialog::ExecuteRelation() {
    // The tolerance line builder comes first, then the evaluation line builder.
    ExecuteEvaluation(RelationCode,
                      {[this] { return AngularityToleranceLine(txtTolerance.Text()); },
                       [this] {
                           // Without a datum choice, the type of a default FeatureChoice is used.
                           return AngularityLine(lblFeature(1).Caption(),
                                                 mSlots.Choice(1).value_or(FeatureChoice{}).type,
                                                 txtAngle.Text(), PlaneCode());
                       }});
    return 1;
}

} // namespace tolvane
