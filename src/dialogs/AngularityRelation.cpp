/*
 * Holds the angularity rules that need no dialog: the legal feature types for each viewing plane,
 * the select feature restrictions for each slot, and the text of the tolerance and evaluation
 * lines.
 */
#include "dialogs/AngularityRelation.h"

#include "features/FeatureTypes.h"
#include "features/SelectionSources.h"
#include "support/NumberText.h"

namespace tolvane {

using namespace selectionsources;

namespace {

constexpr int16_t PlaneOnly[] = {modFeatureTypes::PlaneType};
constexpr int16_t InPlaneTypes[] = {3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28};

} // namespace

std::span<const int16_t> AngularityLegalTypes(int16_t viewingPlane) {
    // Plane 0 allows only planes; every other value, even one outside 1 to 3, gets the in-plane
    // list.
    if (viewingPlane == 0)
        return PlaneOnly;
    return InPlaneTypes;
}

PickRestriction AngularityPick(int16_t slot, int16_t viewingPlane) {
    PickRestriction pick;
    // The datum point option is disabled for both slots.
    pick.disabledReferences.push_back(DatumPointOption);
    // Below, whether a normal axis is present is what selects the in-plane rules.
    const std::optional<RefFrameOption> normalAxis = NormalAxisOption(viewingPlane);
    if (slot == 1) {
        // The datum cannot be measured, so every gallery button from PointButton to LastButton is
        // disabled.
        for (int16_t button = PointButton; button <= LastButton; ++button)
            pick.disabledMeasures.push_back(button);
        if (normalAxis) {
            pick.disabledReferences.insert(pick.disabledReferences.end(), std::begin(PlaneOptions),
                                           std::end(PlaneOptions));
            pick.disabledReferences.push_back(*normalAxis);
        }
        return pick;
    }
    // Point, Circle, Ellipse and Sphere never; in 3-D only Plane and OffsetPlane, in a plane all but them.
    pick.disabledMeasures = {PointButton, CircleButton, EllipseButton, SphereButton};
    if (normalAxis)
        pick.disabledMeasures.insert(pick.disabledMeasures.end(), {PlaneButton, OffsetPlaneButton});
    else
        pick.disabledMeasures.insert(pick.disabledMeasures.end(), {LineButton, CylinderButton, ConeButton,
                                                                   StepCylinderButton, WidthButton});
    // Any slot other than 1 is treated as the feature, and the feature pick loses the
    // reference-frame page.
    pick.referencePageRemoved = true;
    return pick;
}

std::string AngularityToleranceLine(const std::string& tolerance) {
    std::string line("DV 7,2,");
    line.append(NumberTextFromInput(tolerance));
    return line;
}

std::string AngularityLine(const std::string& datum, int16_t datumType, const std::string& angle,
                           const std::string& planeCode) {
    // Appended piece by piece: gcc 12 at -O3 misreads concatenations of temporaries (-Wrestrict).
    std::string line("I1 ");
    line.append(datum);
    line.push_back(',');
    line.append(NumberTextFromInput(angle));
    // The plane code is appended only when it is non-empty and the datum is not a plane; otherwise
    // the line ends with the angle's number text.
    if (!planeCode.empty() && !modFeatureTypes::IsPlaneType(datumType)) {
        line.push_back(',');
        line.append(planeCode);
    }
    return line;
}

} // namespace tolvane
