#include "dialogs/DistanceAngleDialog.h"

#include "automation/Conversions.h"
#include "dialogs/RelationGeometry.h"
#include "features/FormSelectFeature.h"
#include "features/SelectionSources.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"

namespace tolvane {

using namespace selectionsources;

namespace {

// Designed geometry inside picMain (twips): the viewing plane in the first row, the two slots side by
// side below it.
constexpr int32_t MainWidth = 7035;
constexpr int32_t MainHeight = 2200;
constexpr int32_t TitleTop = geometry::Margin + geometry::PlaneFrameHeight + 180;
constexpr int32_t SlotLeft[] = {210, 4110};
constexpr int32_t PairSlotWidth = 2145;

} // namespace

DistanceAngleDialog::DistanceAngleDialog(const DistanceAngleKind& kind)
    : RelationDialog({.formName = std::string(kind.formName),
                      .captionText = kind.captionText,
                      .instructionText = kind.instructionText,
                      .helpContext = kind.helpContext,
                      .viewingPlane = true,
                      .reportGroup = true,
                      .forwardsErrCheck = kind.forwardsErrCheck,
                      .reportMode = kind.reportMode,
                      .sendsFeatureName = kind.sendsFeatureName,
                      .reportsRefusedReportLine = kind.reportsRefusedReportLine}),
      lblFeatureTitle(*this, "lblFeatureTitle"), mKind(kind) {
    DesignHead(MainWidth, MainHeight);
    DesignViewingPlane();
    for (int16_t slot = 0; slot < 2; ++slot) {
        using namespace geometry;
        lblFeatureTitle.Add(slot, &picMain).Move(SlotLeft[slot], TitleTop, PairSlotWidth, TitleHeight);
        lblFeature(slot).Move(SlotLeft[slot], TitleTop + TitleHeight + TitleGap, PairSlotWidth, BoxHeight);
    }
}

std::vector<int16_t> DistanceAngleDialog::StartLegalTypes() const {
    return {mKind.startTypes.begin(), mKind.startTypes.end()};
}

void DistanceAngleDialog::LocalizeRelationTexts() {
    for (int16_t slot = 0; slot < 2; ++slot)
        lblFeatureTitle(slot).SetCaption(modStringRes::ResString(texts::FeatureTitle));
}

void DistanceAngleDialog::LayOutRelation() {
    // Pictures are named by key, as every form of the product names them (ui/Pictures.h).
    Image1.SetPicture(std::string(mKind.symbol));
}

void DistanceAngleDialog::RestrictPick(FormSelectFeature& selectFeature, int16_t slot) {
    const bool threeD = ViewingPlane() == 0;
    // Planes are measured for a relation in 3-D only.
    if (!threeD) {
        selectFeature.SetMeasure(PlaneButton, false);
        selectFeature.SetMeasure(OffsetPlaneButton, false);
    }
    if (mKind.cutsListOnPick) {
        std::vector<int16_t> current;
        for (const Variant& type : LegalTypes().Data())
            current.push_back(CInt(type));
        // What Start set is not restored: a later change of the viewing plane only resizes this list.
        SetLegalTypes(DistancePickTypes(std::move(current), threeD));
        RefreshFeatureQuery();
    } else {
        // An angle needs a direction: no point, circle, ellipse, sphere or datum point.
        for (int16_t button : {PointButton, CircleButton, EllipseButton, SphereButton})
            selectFeature.SetMeasure(button, false);
        selectFeature.SetDatumFeature(DatumPointOption, false);
    }
    if (slot == 1)
        DisableReferencesOutOfPlane(selectFeature);
    else
        selectFeature.DisableRefFrameFeatures();
}

int16_t DistanceAngleDialog::ExecuteRelation() {
    return ExecuteWithReport([this] {
        return DistanceAngleLine(mKind, lblFeature(0).Caption(), lblFeature(1).Caption(), PlaneCode());
    });
}

} // namespace tolvane
