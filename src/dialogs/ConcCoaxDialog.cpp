/*
 * Builds the concentricity and coaxiality relation dialog on RelationDialog, with one row holding
 * the feature, the tolerance box with its symbol, and the datum with a plane code label after its
 * button. The type of the feature in slot 0 drives the rest. Through PlaneRule it decides which
 * viewing planes are offered and which is selected, and through DatumTypes it decides which datum
 * types are legal, so choosing a feature in slot 0 reapplies the plane rule. OK also needs
 * DatumAcceptable for the two types and the plane, and execution sends a single evaluation line.
 */
#include "dialogs/ConcCoaxDialog.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "dialogs/ConcCoaxRelation.h"
#include "dialogs/NumericBox.h"
#include "dialogs/RelationGeometry.h"
#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"

namespace tolvane {

using namespace conccoax;
using namespace selectionsources;

namespace {

constexpr const char* FormName = "FormConcCoax";
constexpr int32_t CaptionText = 116020;
constexpr int32_t InstructionText = 116021;
constexpr int32_t HelpContext = 17003;
constexpr int16_t RelationCode = 5008;
constexpr const char* Symbol = "Concentricity";

// Designed geometry inside picMain (twips): the viewing plane frame across the top, below it one row
// of the feature, the tolerance with its symbol, and the datum with the plane code after its button.
using namespace geometry;
constexpr int32_t TitleTop = Margin + PlaneFrameHeight + Margin;
constexpr int32_t BoxTop = TitleTop + TitleHeight + TitleGap;
constexpr int32_t ColumnGap = 240;
// Each slot is a label SlotWidth wide followed by a square button BoxHeight wide, so the tolerance
// column starts after that pair and a gap.
constexpr int32_t ToleranceColumn = Margin + SlotWidth + BoxHeight + ColumnGap;
constexpr int32_t ToleranceBoxColumn = ToleranceColumn + PictureSize + PictureGap;
// The tolerance box sits after its picture and a picture gap.
constexpr int32_t DatumColumn = ToleranceBoxColumn + BoxWidth + ColumnGap;
// The datum's "..." button overlaps the plane code's left border by two pixels (of 15 twips here).
constexpr int32_t PlaneCodePixels = 2;
// The plane code starts where the datum's button ends, pulled back by 2 pixels of 15 twips (30
// twips) so that the button covers its left border.
constexpr int32_t PlaneCodeColumn = DatumColumn + SlotWidth + BoxHeight - PlaneCodePixels * 15;
constexpr int32_t PlaneCodeWidth = 600;
constexpr int32_t MainWidth = PlaneCodeColumn + PlaneCodeWidth + Margin;
constexpr int32_t MainHeight = 1800;

} // namespace

ConcCoaxDialog::ConcCoaxDialog()
    : RelationDialog({.formName = FormName,
                      .captionText = CaptionText,
                      .instructionText = InstructionText,
                      .helpContext = HelpContext,
                      .viewingPlane = true,
                      .coreDataAtStart = true,
                      .closesWhateverHappened = true,
                      .queryFailuresIgnored = true,
                      .currentNeedsLastFeature = true}),
      lblFeatureTitle(Add<forms::Label>("lblFeatureTitle", picMain)),
      lblTolerance(Add<forms::Label>("lblTolerance", picMain)),
      imgTolerance(Add<forms::Image>("imgTolerance", picMain)),
      txtTolerance(Add<forms::TextBox>("txtTolerance", picMain)),
      lblDatum(Add<forms::Label>("lblDatum", picMain)),
      lblViewingPlane(Add<forms::Label>("lblViewingPlane", picMain)) {
    // The height is a fixed value rather than one derived from the rows.
    DesignHead(MainWidth, MainHeight);
    DesignViewingPlane();
    lblFeatureTitle.Move(Margin, TitleTop, SlotWidth, TitleHeight);
    lblFeature(0).Move(Margin, BoxTop, SlotWidth, BoxHeight);
    lblTolerance.Move(ToleranceBoxColumn, TitleTop, BoxWidth, TitleHeight);
    imgTolerance.Move(ToleranceColumn, BoxTop, PictureSize, PictureSize);
    txtTolerance.Move(ToleranceBoxColumn, BoxTop, BoxWidth, BoxHeight);
    lblDatum.Move(DatumColumn, TitleTop, SlotWidth, TitleHeight);
    lblFeature(1).Move(DatumColumn, BoxTop, SlotWidth, BoxHeight);
    lblViewingPlane.Move(PlaneCodeColumn, BoxTop, PlaneCodeWidth, BoxHeight);
    lblViewingPlane.SetBorderStyle(forms::border::FixedSingle);
    lblViewingPlane.SetBackColor(forms::SysWindowBackground);
    lblViewingPlane.SetAlignment(forms::align::Center);
    // Only the tolerance is bound as a number box.
    BindNumericBox(*this, txtTolerance, lblTolerance, [this] { UpdateOKButton(); });
}

std::vector<int16_t> ConcCoaxDialog::StartLegalTypes() const {
    // The start list is every type, so any feature can be offered for slot 0.
    const std::span<const int16_t> all = AllTypes();
    return {all.begin(), all.end()};
}

void ConcCoaxDialog::LocalizeRelationTexts() {
    using modStringRes::ResString;
    lblFeatureTitle.SetCaption(ResString(texts::FeatureTitle));
    lblTolerance.SetCaption(ResString(texts::ToleranceTitle));
    lblDatum.SetCaption(ResString(texts::DatumTitle));
}

int32_t ConcCoaxDialog::SlotTop(int16_t) {
    // Both slots start TitleGap below the feature title, whichever slot is asked for.
    return lblFeatureTitle.Top() + lblFeatureTitle.Height() + TitleGap;
}

void ConcCoaxDialog::LayOutRelation() {
    // Pictures are named by key, as every form of the product names them (ui/Pictures.h).
    Image1.SetPicture(Symbol);
    imgTolerance.SetPicture(Symbol);
    imgTolerance.SetStretch(true);
    const int32_t h = txtTolerance.Height();
    const int32_t top = lblFeature(0).Top();
    // The plane code label and the tolerance box are brought to the height and top of the slot row
    // as it is laid out now.
    lblViewingPlane.SetHeight(h);
    lblViewingPlane.SetTop(top);
    txtTolerance.SetTop(top);
    const int32_t pixel = platform::Service<platform::Screen>().TwipsPerPixelX();
    // The datum button is made square at the box height and placed to end at the plane code label,
    // overlapping it by 2 pixels measured on the actual screen rather than the designed 15 twips.
    cmdFeature(1).Move(lblViewingPlane.Left() - h + PlaneCodePixels * pixel, lblFeature(1).Top(), h, h);
    // A row grown for large fonts keeps the datum's label clear of its button.
    lblFeature(1).SetWidth(std::min(lblFeature(1).Width(), cmdFeature(1).Left() - lblFeature(1).Left()));
    // The symbol is centred in the row: a box height of 300 and a picture of 240 put it 30 below
    // the row's top.
    imgTolerance.SetTop(top + (h - imgTolerance.Height()) / 2);
}

int16_t ConcCoaxDialog::SlotType(int16_t slot) const {
    // An empty slot reads as the type of a default FeatureChoice.
    return mSlots.Choice(slot).value_or(FeatureChoice{}).type;
}

bool ConcCoaxDialog::Spatial() const {
    return IsSpatial(SlotType(0), ViewingPlane());
}

void ConcCoaxDialog::ApplyViewingPlane() {
    lblViewingPlane.SetCaption(PlaneCode());
    // The plane code label is hidden in 3-D, which is viewing plane 0.
    lblViewingPlane.SetVisible(ViewingPlane() != 0);
}

void ConcCoaxDialog::ApplyPlaneRule() {
    const PlaneChoice choice = PlaneRule(SlotType(0));
    // Each of the four viewing plane options is enabled or disabled as PlaneRule gives for the
    // feature's type.
    for (int16_t option = 0; option < 4; ++option)
        optViewingPlane(option).SetEnabled(choice.enabled[option]);
    // Selecting an option runs the plane change; an option selected already is shown all the same.
    forms::OptionButton& selected = optViewingPlane(choice.selected);
    if (selected.Value())
        ApplyViewingPlane();
    else
        selected.SetValue(true);
}

void ConcCoaxDialog::SetFeature(const std::string& sName, int16_t iType) {
    RelationDialog::SetFeature(sName, iType);
    // Only a new feature in slot 0 reapplies the plane rule; a new datum leaves the planes as they
    // are.
    if (mSlots.Current() == 0)
        ApplyPlaneRule();
}

void ConcCoaxDialog::SetDefaultFeatures() {
    // Slot 0 is filled from the query over all types before the plane rule is applied, since the
    // rule depends on that feature's type.
    SetLegalTypes(AllTypes());
    RefreshFeatureQuery();
    mSlots.FillFromQuery(0);
    ApplyPlaneRule();
    // The datum's legal types are known only now, from the chosen feature's type and the plane the
    // rule may just have changed. The query is refreshed before the datum is filled from it.
    SetLegalTypes(DatumTypes(SlotType(0), ViewingPlane()));
    RefreshFeatureQuery();
    mSlots.FillOtherFromQuery(1);
    UpdateOKButton();
}

void ConcCoaxDialog::UpdateOKButton() {
    // Besides both slots and a tolerance, OK needs the datum type to be acceptable for the feature
    // type in the current plane.
    cmdOK.SetEnabled(mSlots.ShowsFeature(0) && mSlots.ShowsFeature(1) && !txtTolerance.Text().empty() &&
                     DatumAcceptable(SlotType(0), SlotType(1), ViewingPlane()));
}

void ConcCoaxDialog::RestrictPick(FormSelectFeature& selectFeature, int16_t slot) {
    // Width, plane and offset plane measurements are disabled for both slots.
    for (int16_t button : {WidthButton, PlaneButton, OffsetPlaneButton})
        selectFeature.SetMeasure(button, false);
    if (slot == 1) {
        // For the datum, every measurement and every plane option is disabled, and each axis is
        // enabled or disabled by ReferenceAxisOffered. The datum point is also disabled when the
        // relation is spatial.
        for (int16_t button = PointButton; button <= LastButton; ++button)
            selectFeature.SetMeasure(button, false);
        for (int16_t option : PlaneOptions)
            selectFeature.SetDatumFeature(option, false);
        const int16_t plane = ViewingPlane();
        for (RefFrameOption axis : AxisOptions)
            selectFeature.SetDatumFeature(axis, ReferenceAxisOffered(axis, plane));
        if (Spatial())
            selectFeature.SetDatumFeature(DatumPointOption, false);
        // The datum pick's query uses the datum types for the current feature and plane, and the
        // legal list stays set to them.
        SetLegalTypes(DatumTypes(SlotType(0), plane));
        RefreshFeatureQuery();
        return;
    }
    selectFeature.DisableRefFrameFeatures();
    // The feature's query runs with the concentric types only.
    SetLegalTypes(ConcentricTypes());
    RefreshFeatureQuery();
    // A host without a version lists only the concentric features, while the legal list is all.
    SetLegalTypes(AllTypes());
    // The query runs again over all types only when the host's version reads as nonzero.
    if (Val(HostVokVersion()) != 0)
        RefreshFeatureQuery();
}

int16_t ConcCoaxDialog::ExecuteRelation() {
    // A single evaluation line carries the datum's caption, the plane code and the tolerance text.
    ExecuteEvaluation(RelationCode, {[this] {
                          return EvaluationLine(lblFeature(1).Caption(), PlaneCode(), txtTolerance.Text());
                      }},
                      [this] {
                          // The last feature may be of any legal type.
                          SetLegalTypes(AllTypes());
                          RefreshFeatureQuery();
                      });
    return 1;
}

} // namespace tolvane
