#include "dialogs/AngularityRelation.h"

#include "support/NumberText.h"

namespace tolvane {

namespace {

constexpr int16_t PlaneOnly[] = {2};
constexpr int16_t InPlaneTypes[] = {3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr int16_t PlaneType = 2;

// Gallery buttons and reference-frame choices of the select feature dialog.
constexpr int16_t GalleryButtons = 11;
constexpr int16_t DatumPoint = 0;
// The axis normal to each viewing plane: XY the Z axis, YZ the X axis, ZX the Y axis.
constexpr int16_t NormalAxis[] = {-1, 3, 1, 2};

} // namespace

std::span<const int16_t> AngularityLegalTypes(int16_t viewingPlane) {
    if (viewingPlane == 0)
        return PlaneOnly;
    return InPlaneTypes;
}

PickRestriction AngularityPick(int16_t slot, int16_t viewingPlane) {
    PickRestriction pick;
    pick.disabledReferences.push_back(DatumPoint);
    const bool inPlane = viewingPlane > 0 && viewingPlane < 4;
    if (slot == 1) {
        for (int16_t button = 1; button <= GalleryButtons; ++button)
            pick.disabledMeasures.push_back(button);
        if (inPlane)
            pick.disabledReferences.insert(pick.disabledReferences.end(),
                                           {4, 5, 6, NormalAxis[viewingPlane]});
        return pick;
    }
    // Point, Circle, Ellipse and Sphere never; in 3-D only Plane and OffsetPlane, in a plane all but them.
    pick.disabledMeasures = {1, 2, 3, 4};
    if (inPlane)
        pick.disabledMeasures.insert(pick.disabledMeasures.end(), {10, 11});
    else
        pick.disabledMeasures.insert(pick.disabledMeasures.end(), {5, 6, 7, 8, 9});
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
    if (!planeCode.empty() && datumType != PlaneType) {
        line.push_back(',');
        line.append(planeCode);
    }
    return line;
}

} // namespace tolvane
