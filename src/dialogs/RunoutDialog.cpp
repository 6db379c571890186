/*
 * Runs the total and circular runout dialogs on top of RelationDialog. The constructor places the
 * slots and value boxes in picMain from designed constants, and adds the zone width controls only
 * for a kind that offers them. At load, SetDefaultFeatures fills the feature slot and then the
 * datum slot, each after its own type list is set and the query refreshed. RestrictPick narrows
 * the pick form per slot in the same way. On OK, Entries collects the typed values for RunoutLine
 * inside ExecuteEvaluation. The RunoutKind fields decide the OK checks and the unload release.
 */
#include "dialogs/RunoutDialog.h"

#include "automation/Conversions.h"
#include "dialogs/NumericBox.h"
#include "dialogs/RelationGeometry.h"
#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "ui/SystemMessage.h"

namespace tolvane {

using namespace selectionsources;

namespace {

// Legal type lists: the feature slot's pick, the default feature at load (and GetLastFeature), the
// datum slot's pick and default.
constexpr int16_t FeatureSlotTypes[] = {2, 10, 11, 12, 13, 14, 15, 4, 6, 5, 16, 18, 17};
// The same types as FeatureSlotTypes, but with 4, 5, 6 and 16, 17, 18 in rising order.
constexpr int16_t DefaultFeatureTypes[] = {2, 10, 11, 12, 13, 14, 15, 4, 5, 6, 16, 17, 18};
constexpr int16_t DatumTypes[] = {3, 10, 11, 12, 13, 14, 15};

constexpr int32_t InstructionText = 116018;
constexpr int32_t ZoneWidthText = 116019;

// Plain messages shown by ValidateOK, which only total runout uses, since only its kind sets
// checksSlotsOnOK.
constexpr const char* NoFeatureSelected = "Error: A feature has not been selected";
constexpr const char* NoDatumSelected = "Error: A datum has not been selected";

// Designed geometry inside picMain (twips): the two slots side by side in the first row, the tolerance
// to their right with the nominal angle below it, the zone width below the datum.
using namespace geometry;
// Worked numbers: DatumColumn 2520, ValueColumn 4920, BoxColumn 4920+360+60 = 5340,
// ValueTitleWidth 1440.
constexpr int32_t ValueTitleWidth = BoxWidth + 240;
constexpr int32_t ColumnStep = 2400;
constexpr int32_t DatumColumn = Margin + ColumnStep;
constexpr int32_t ValueColumn = DatumColumn + ColumnStep;
constexpr int32_t BoxColumn = ValueColumn + PictureSize + PictureGap;
constexpr int32_t SecondRowTop = 1080;
constexpr int32_t MainHeight = 2000;

// With 13 types, the Integer array's bounds are 0 to 12.
SafeArray TypeList(std::span<const int16_t> types) {
    SafeArray list(VarType::Integer);
    list.ReDim(0, static_cast<int32_t>(types.size()) - 1);
    for (size_t i = 0; i < types.size(); ++i)
        list.Set(static_cast<int32_t>(i), Variant(types[i]));
    return list;
}

} // namespace

// The zone width pointers stay null unless the kind offers a zone width, so every later use of
// them tests for null first.
RunoutDialog::RunoutDialog(const RunoutKind& kind)
    : RelationDialog({.formName = std::string(kind.formName),
                      .captionText = kind.captionText,
                      .instructionText = InstructionText,
                      .helpContext = kind.helpContext,
                      .viewingPlane = false,
                      .coreDataAtStart = true,
                      .closesWhateverHappened = true,
                      .queryFailuresIgnored = true}),
      lblFeatureTitle(Add<forms::Label>("lblFeatureTitle", picMain)),
      lblDatum(Add<forms::Label>("lblDatum", picMain)),
      lblTolerance(Add<forms::Label>("lblTolerance", picMain)),
      imgTolerance(Add<forms::Image>("imgTolerance", picMain)),
      txtTolerance(Add<forms::TextBox>("txtTolerance", picMain)),
      lblNomAngle(Add<forms::Label>("lblNomAngle", picMain)),
      txtAngle(Add<forms::TextBox>("txtAngle", picMain)), mKind(kind),
      miDefaultFeatureTypes(TypeList(DefaultFeatureTypes)) {
    // 5340+1440+120 = 6900 twips; DesignHead adds both margins to the form's scale width, giving
    // 7140.
    const int32_t width = BoxColumn + ValueTitleWidth + Margin;
    DesignHead(width, MainHeight);

    // First row boxes at 120+255+60 = 435, second row boxes at 1080+255+60 = 1395.
    constexpr int32_t firstBoxTop = Margin + TitleHeight + TitleGap;
    constexpr int32_t secondBoxTop = SecondRowTop + TitleHeight + TitleGap;
    lblFeatureTitle.Move(Margin, Margin, SlotWidth, TitleHeight);
    lblFeature(0).Move(Margin, firstBoxTop, SlotWidth, BoxHeight);
    lblDatum.Move(DatumColumn, Margin, SlotWidth, TitleHeight);
    lblFeature(1).Move(DatumColumn, firstBoxTop, SlotWidth, BoxHeight);

    lblTolerance.Move(BoxColumn, Margin, ValueTitleWidth, TitleHeight);
    // The symbol sits left of the tolerance box. LayOutRelation later moves its top so that it is
    // centred on the box.
    imgTolerance.Move(ValueColumn, Margin, PictureSize, PictureSize);
    txtTolerance.Move(BoxColumn, firstBoxTop, BoxWidth, BoxHeight);
    lblNomAngle.Move(BoxColumn, SecondRowTop, ValueTitleWidth, TitleHeight);
    txtAngle.Move(BoxColumn, secondBoxTop, BoxWidth, BoxHeight);
    // Every numeric box re-evaluates OK on change, although only the tolerance's emptiness affects
    // it.
    const auto update = [this] { UpdateOKButton(); };
    BindNumericBox(*this, txtTolerance, lblTolerance, update);
    BindNumericBox(*this, txtAngle, lblNomAngle, update);
    if (kind.zoneWidth) {
        lblZoneWidth = &Add<forms::Label>("lblZoneWidth", picMain);
        txtZoneWidth = &Add<forms::TextBox>("txtZoneWidth", picMain);
        lblZoneWidth->Move(DatumColumn, SecondRowTop, ValueTitleWidth, TitleHeight);
        txtZoneWidth->Move(DatumColumn, secondBoxTop, BoxWidth, BoxHeight);
        BindNumericBox(*this, *txtZoneWidth, *lblZoneWidth, update);
    }
}

std::vector<int16_t> RunoutDialog::StartLegalTypes() const {
    return {std::begin(DefaultFeatureTypes), std::end(DefaultFeatureTypes)};
}

void RunoutDialog::LocalizeRelationTexts() {
    using modStringRes::ResString;
    lblFeatureTitle.SetCaption(ResString(texts::FeatureTitle));
    lblDatum.SetCaption(ResString(texts::DatumTitle));
    lblTolerance.SetCaption(ResString(texts::ToleranceTitle));
    lblNomAngle.SetCaption(ResString(texts::NominalAngleTitle));
    if (lblZoneWidth)
        lblZoneWidth->SetCaption(ResString(ZoneWidthText));
}

// Both slots sit side by side, so the slot index is ignored and both take the feature title's
// bottom.
int32_t RunoutDialog::SlotTop(int16_t) {
    return lblFeatureTitle.Top() + lblFeatureTitle.Height() + TitleGap;
}

// Called from LayOutFrame after the slot labels have their final tops. E.g. a 315-twip box and a
// 360-twip picture give an offset of -45/2 = -22.
void RunoutDialog::LayOutRelation() {
    // Pictures are named by key, as every form of the product names them (ui/Pictures.h).
    Image1.SetPicture(std::string(mKind.symbol));
    imgTolerance.SetPicture(std::string(mKind.symbol));
    imgTolerance.SetStretch(true);
    txtTolerance.SetTop(lblFeature(0).Top());
    imgTolerance.SetTop(txtTolerance.Top() + (txtTolerance.Height() - imgTolerance.Height()) / 2);
}

// The order matters: each fill reads the query refreshed for its own type list, the feature slot
// first and the datum slot second.
void RunoutDialog::SetDefaultFeatures() {
    SetLegalTypes(DefaultFeatureTypes);
    RefreshFeatureQuery();
    mSlots.FillFromQuery(0);
    SetLegalTypes(DatumTypes);
    RefreshFeatureQuery();
    mSlots.FillOtherFromQuery(1);
    UpdateOKButton();
}

// The angle and zone width are optional, so only the two slots and the tolerance gate OK.
void RunoutDialog::UpdateOKButton() {
    cmdOK.SetEnabled(mSlots.ShowsFeature(0) && mSlots.ShowsFeature(1) && !txtTolerance.Text().empty());
}

// The feature slot keeps a few measure buttons. The datum slot loses every measure button and
// plane option, so only existing datum types remain.
void RunoutDialog::RestrictPick(FormSelectFeature& selectFeature, int16_t slot) {
    selectFeature.SetDatumFeature(DatumPointOption, false);
    if (slot == 0) {
        for (int16_t button : {PointButton, SphereButton, LineButton, WidthButton})
            selectFeature.SetMeasure(button, false);
        selectFeature.DisableRefFrameFeatures();
        SetLegalTypes(FeatureSlotTypes);
        RefreshFeatureQuery();
        // A host without existing features for the evaluated slot leaves only measuring.
        if (Val(HostVokVersion()) == 0)
            ForgetFeatureQuery();
        return;
    }
    for (int16_t button = PointButton; button <= LastButton; ++button)
        selectFeature.SetMeasure(button, false);
    for (int16_t option : PlaneOptions)
        selectFeature.SetDatumFeature(option, false);
    SetLegalTypes(DatumTypes);
    RefreshFeatureQuery();
}

// A slot counts as empty when its caption is blank or shows the no-feature text. The feature is
// checked first, so at most one message appears.
bool RunoutDialog::ValidateOK() {
    if (!mKind.checksSlotsOnOK)
        return true;
    const std::string& feature = lblFeature(0).Caption();
    if (feature.empty() || feature == mSlots.NoFeatureText()) {
        ShowSystemMessage(NoFeatureSelected);
        return false;
    }
    const std::string& datum = lblFeature(1).Caption();
    if (datum.empty() || datum == mSlots.NoFeatureText()) {
        ShowSystemMessage(NoDatumSelected);
        return false;
    }
    return true;
}

// An absent zone width box yields an empty string, which RunoutLine treats as no zone width.
RunoutEntries RunoutDialog::Entries() const {
    return {lblFeature(1).Caption(), txtTolerance.Text(), txtAngle.Text(),
            txtZoneWidth ? txtZoneWidth->Text() : std::string()};
}

// ExecuteEvaluation's outcome is not used: the method returns 1 in every case.
int16_t RunoutDialog::ExecuteRelation() {
    ExecuteEvaluation(mKind.relationCode, {[this] { return RunoutLine(mKind, Entries()); }});
    return 1;
}

// Circular runout takes the base release, which includes core data. Total runout only releases the
// agent.
void RunoutDialog::ReleaseOnUnload() {
    if (mKind.releasesCoreDataOnUnload)
        RelationDialog::ReleaseOnUnload();
    else
        ReleaseAgent();
}

} // namespace tolvane
