/*
 * Runs the position dialog: one feature slot, a tolerance with its plane code, and nominal
 * position and orientation boxes in two frames. ApplyViewingPlane takes the plane's PositionPlane
 * row and enables the coordinate boxes. It also sets whether planes are legal, refills the default
 * feature and reapplies the orientation and plane rules; SetFeature reapplies the two rules too.
 * The plane rule may switch the plane option to XY, which runs the whole plane change again. The
 * OK state and the evaluation line both read the six nominal texts and the tolerance through
 * Entries().
 */
#include "dialogs/PositionDialog.h"

#include "dialogs/NumericBox.h"
#include "dialogs/RelationGeometry.h"
#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/WindowUtilities.h"

namespace tolvane {

using namespace selectionsources;

namespace {

constexpr int32_t CaptionText = 116033;
constexpr int32_t InstructionText = 116034;
constexpr int32_t NominalPositionText = 116035;
constexpr int32_t NominalOrientationText = 116036;
constexpr int32_t HelpContext = 17007;
// Passed to ExecuteEvaluation, which draws the result's next sequence number and default name for
// it.
constexpr int16_t RelationCode = 5007;
constexpr const char* Symbol = "Position";

using namespace geometry;

// Designed geometry (twips). Inside picMain: the viewing plane frame on top; below it the feature
// and the tolerance (picture, box and plane code) in one row; below them the nominal position and
// the nominal orientation frames side by side, each with three labelled boxes in a row.
constexpr int32_t FirstRowTop = Margin + PlaneFrameHeight + Margin;
// The tolerance picture starts past the feature box, a BoxHeight-wide space and two margins; the
// box follows the picture, and the plane code label follows the box.
constexpr int32_t ToleranceColumn = Margin + SlotWidth + BoxHeight + 2 * Margin;
constexpr int32_t BoxColumn = ToleranceColumn + PictureSize + PictureGap;
constexpr int32_t PlaneCodeWidth = 480;
constexpr int32_t PlaneCodeColumn = BoxColumn + BoxWidth + Margin;
// The value frames start two margins below the first row's boxes.
constexpr int32_t ValueFrameTop = FirstRowTop + TitleHeight + TitleGap + BoxHeight + 2 * Margin;
constexpr int32_t ValueFrameHeight = 675;
constexpr int32_t ValueLabelWidth = 300;
constexpr int32_t ValueBoxWidth = 780;
// Each label and box pair advances by the label width, the box width and one margin; a frame holds
// three pairs after its left margin.
constexpr int32_t ValueStep = ValueLabelWidth + ValueBoxWidth + Margin;
constexpr int32_t ValueFrameWidth = Margin + 3 * ValueStep;
constexpr int32_t ValueTop = 270;
// Two value frames side by side, with a margin to the left, between them and to the right.
constexpr int32_t MainWidth = Margin + 2 * ValueFrameWidth + 2 * Margin;
constexpr int32_t MainHeight = ValueFrameTop + ValueFrameHeight + Margin;
constexpr int32_t FrameBottomGap = 210;

// Places a frame's three labels and boxes in a row.
void LayOutValues(std::initializer_list<std::pair<forms::Label*, forms::TextBox*>> values) {
    int32_t left = Margin;
    for (const auto& [label, box] : values) {
        // Each label is centred vertically on its box by half the height difference, and the next
        // pair starts one ValueStep to the right.
        label->Move(left, ValueTop + (BoxHeight - TitleHeight) / 2, ValueLabelWidth, TitleHeight);
        box->Move(left + ValueLabelWidth, ValueTop, ValueBoxWidth, BoxHeight);
        left += ValueStep;
    }
}

} // namespace

// currentNeedsLastFeature makes NeedsRecall ask for a recall whenever the host has no last
// feature.
PositionDialog::PositionDialog()
    : RelationDialog({.formName = "FormPosition",
                      .captionText = CaptionText,
                      .instructionText = InstructionText,
                      .helpContext = HelpContext,
                      .viewingPlane = true,
                      .slotCount = 1,
                      .closesWhateverHappened = true,
                      .queryFailuresIgnored = true,
                      .currentNeedsLastFeature = true}),
      lblFeatureTitle(Add<forms::Label>("lblFeatureTitle", picMain)),
      lblTolerance(Add<forms::Label>("lblTolerance", picMain)),
      imgTolerance(Add<forms::Image>("imgTolerance", picMain)),
      txtTolerance(Add<forms::TextBox>("txtTolerance", picMain)),
      lblViewingPlane(Add<forms::Label>("lblViewingPlane", picMain)),
      fraNomPos(Add<forms::Frame>("fraNomPos", picMain)), XLabel(Add<forms::Label>("XLabel", fraNomPos)),
      YLabel(Add<forms::Label>("YLabel", fraNomPos)), ZLabel(Add<forms::Label>("ZLabel", fraNomPos)),
      txtXNominal(Add<forms::TextBox>("txtXNominal", fraNomPos)),
      txtYNominal(Add<forms::TextBox>("txtYNominal", fraNomPos)),
      txtZNominal(Add<forms::TextBox>("txtZNominal", fraNomPos)),
      fraNomOrient(Add<forms::Frame>("fraNomOrient", picMain)),
      ILabel(Add<forms::Label>("ILabel", fraNomOrient)), JLabel(Add<forms::Label>("JLabel", fraNomOrient)),
      KLabel(Add<forms::Label>("KLabel", fraNomOrient)),
      txtINominal(Add<forms::TextBox>("txtINominal", fraNomOrient)),
      txtJNominal(Add<forms::TextBox>("txtJNominal", fraNomOrient)),
      txtKNominal(Add<forms::TextBox>("txtKNominal", fraNomOrient)) {
    SetShowInTaskbar(false);
    DesignHead(MainWidth, MainHeight);

    DesignViewingPlane();

    constexpr int32_t firstBoxTop = FirstRowTop + TitleHeight + TitleGap;
    lblFeatureTitle.Move(Margin, FirstRowTop, SlotWidth, TitleHeight);
    lblFeature(0).Move(Margin, firstBoxTop, SlotWidth, BoxHeight);
    lblTolerance.Move(BoxColumn, FirstRowTop, BoxWidth, TitleHeight);
    imgTolerance.Move(ToleranceColumn, firstBoxTop, PictureSize, PictureSize);
    txtTolerance.Move(BoxColumn, firstBoxTop, BoxWidth, BoxHeight);
    lblViewingPlane.Move(PlaneCodeColumn, firstBoxTop, PlaneCodeWidth, BoxHeight);
    lblViewingPlane.SetBorderStyle(forms::border::FixedSingle);
    lblViewingPlane.SetBackColor(forms::SysWindowBackground);
    lblViewingPlane.SetAlignment(forms::align::Center);

    fraNomPos.Move(Margin, ValueFrameTop, ValueFrameWidth, ValueFrameHeight);
    fraNomOrient.Move(Margin + ValueFrameWidth + Margin, ValueFrameTop, ValueFrameWidth, ValueFrameHeight);
    LayOutValues({{&XLabel, &txtXNominal}, {&YLabel, &txtYNominal}, {&ZLabel, &txtZNominal}});
    LayOutValues({{&ILabel, &txtINominal}, {&JLabel, &txtJNominal}, {&KLabel, &txtKNominal}});
    // The coordinate labels keep these captions in every language.
    XLabel.SetCaption("X:");
    YLabel.SetCaption("Y:");
    ZLabel.SetCaption("Z:");
    ILabel.SetCaption("I:");
    JLabel.SetCaption("J:");
    KLabel.SetCaption("K:");

    const auto update = [this] { UpdateOKButton(); };
    BindNumericBox(*this, txtTolerance, lblTolerance, update);
    // The six nominal boxes accept a leading minus; the tolerance box keeps BindNumericBox's
    // default sign rule. All seven refresh the OK state.
    for (const auto& [label, box] : {std::pair{&XLabel, &txtXNominal}, std::pair{&YLabel, &txtYNominal},
                                     std::pair{&ZLabel, &txtZNominal}, std::pair{&ILabel, &txtINominal},
                                     std::pair{&JLabel, &txtJNominal}, std::pair{&KLabel, &txtKNominal}})
        BindNumericBox(*this, *box, *label, update, NumericSign::LeadingMinus);
}

std::vector<int16_t> PositionDialog::StartLegalTypes() const {
    // The start list is the one without planes; ApplyViewingPlane later widens it when the plane
    // row allows planes.
    const std::span<const int16_t> types = PositionLegalTypes(false);
    return {types.begin(), types.end()};
}

void PositionDialog::LocalizeRelationTexts() {
    using modStringRes::ResString;
    lblFeatureTitle.SetCaption(ResString(texts::FeatureTitle));
    lblTolerance.SetCaption(ResString(texts::ToleranceTitle));
    fraNomPos.SetCaption(ResString(NominalPositionText));
    fraNomOrient.SetCaption(ResString(NominalOrientationText));
}

// The tolerance box and the plane code label are aligned to the feature box's top and take the
// box's height; the picture is centred on the box.
void PositionDialog::LayOutRelation() {
    Image1.SetPicture(Symbol);
    imgTolerance.SetPicture(Symbol);
    imgTolerance.SetStretch(true);
    const int32_t h = txtTolerance.Height();
    lblViewingPlane.SetHeight(h);
    lblViewingPlane.SetTop(lblFeature(0).Top());
    txtTolerance.SetTop(lblFeature(0).Top());
    imgTolerance.SetTop(txtTolerance.Top() + (h - imgTolerance.Height()) / 2);
}

int32_t PositionDialog::ContentBottom() {
    // Measured from picMain's own height less FrameBottomGap.
    return picMain.Height() - FrameBottomGap;
}

void PositionDialog::ApplyViewingPlane() {
    const PositionPlane& row = PositionPlaneRow(ViewingPlane());
    lblViewingPlane.SetCaption(PlaneCode());
    imgTolerance.SetVisible(row.tolerancePicture);
    // Disabled boxes keep their texts: a Z typed in 3-D is still sent in XY.
    modUtilities::SetControlEnabled(&txtXNominal, row.x);
    modUtilities::SetControlEnabled(&txtYNominal, row.y);
    modUtilities::SetControlEnabled(&txtZNominal, row.z);
    // Stored before SetDefaultFeature, which picks the legal list from it, and before any pick,
    // whose plane buttons depend on it.
    mbPlanesAllowed = row.planesAllowed;
    SetDefaultFeature();
    // The rules run after the default feature is set, since both read the slot's type.
    ApplyOrientationRule();
    ApplyPlaneRule();
    UpdateOKButton();
}

void PositionDialog::SetDefaultFeature() {
    // The query is refreshed after the legal list changes, so slot 0 is filled from the query
    // under the new list.
    SetLegalTypes(PositionLegalTypes(mbPlanesAllowed));
    RefreshFeatureQuery();
    mSlots.FillFromQuery(0);
}

void PositionDialog::SetFeature(const std::string& sName, int16_t iType) {
    RelationDialog::SetFeature(sName, iType);
    ApplyOrientationRule();
    ApplyPlaneRule();
}

std::optional<int16_t> PositionDialog::SlotType() const {
    if (const std::optional<FeatureChoice> choice = mSlots.Choice(0))
        return choice->type;
    return std::nullopt;
}

void PositionDialog::ApplyOrientationRule() {
    // The frame's visibility is what OrientationUsed() reports, so it also decides whether the OK
    // test and the evaluation line use I, J and K.
    fraNomOrient.SetVisible(OrientationShown(SlotType(), ViewingPlane()));
}

void PositionDialog::ApplyPlaneRule() {
    const std::optional<int16_t> type = SlotType();
    // Selecting the option runs the whole plane change for XY.
    if (type && ForcesPlane(*type, ViewingPlane()))
        optViewingPlane(XYPlane).SetValue(true);
}

PositionEntries PositionDialog::Entries() const {
    // In the order X, Y, Z, I, J, K, tolerance, taken as typed, including boxes disabled for the
    // plane.
    return {txtXNominal.Text(), txtYNominal.Text(), txtZNominal.Text(), txtINominal.Text(),
            txtJNominal.Text(), txtKNominal.Text(), txtTolerance.Text()};
}

void PositionDialog::UpdateOKButton() {
    // The feature must be shown, and PositionEntriesComplete must accept the entries for the
    // slot's type, the plane and the orientation use.
    cmdOK.SetEnabled(mSlots.ShowsFeature(0) &&
                     PositionEntriesComplete(Entries(), SlotType(), ViewingPlane(), OrientationUsed()));
}

void PositionDialog::RestrictPick(FormSelectFeature& selectFeature, int16_t) {
    // Plane and offset plane measurements are off unless the plane row allows planes; reference
    // frame features are always off. The slot index is unused with one slot.
    if (!mbPlanesAllowed) {
        selectFeature.SetMeasure(PlaneButton, false);
        selectFeature.SetMeasure(OffsetPlaneButton, false);
    }
    selectFeature.DisableRefFrameFeatures();
}

int16_t PositionDialog::ExecuteRelation() {
    // Filled by the prepare step, which ExecuteEvaluation runs before its recall, and read
    // afterwards by the one composer.
    std::string positionValues;
    ExecuteEvaluation(RelationCode, {[this, &positionValues] {
                          return PositionLine(positionValues, Entries(), OrientationUsed(), ViewingPlane());
                      }},
                      // The position values are read before the feature is recalled.
                      [this, &positionValues] { positionValues = PositionValues(Entries()); });
    // The dialog reports 1 whatever ExecuteEvaluation returned.
    return 1;
}

} // namespace tolvane
