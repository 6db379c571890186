#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvane {

// The feature types the angularity dialog accepts in a viewing plane (0 none (3-D), 1 XY, 2 YZ, 3 ZX):
// only planes in 3-D; lines and the cylinder, cone, width and further axis families in a plane.
std::span<const int16_t> AngularityLegalTypes(int16_t viewingPlane);

// How the select feature dialog is restricted for a pick: the measure gallery's buttons (1 Point to
// 11 OffsetPlane) and the reference-frame choices (0 datum point, 1 to 3 the axes, 4 to 6 the planes)
// that are disabled, and whether the reference-frame page is removed.
struct PickRestriction {
    std::vector<int16_t> disabledMeasures;
    std::vector<int16_t> disabledReferences;
    bool referencePageRemoved = false;
};

// The angularity pick for slot 0 (the feature) or slot 1 (the datum) in a viewing plane.
PickRestriction AngularityPick(int16_t slot, int16_t viewingPlane);

// The tolerance line: "DV 7,2," and the zone width as number text. Error 13 for a text that is not a
// number.
std::string AngularityToleranceLine(const std::string& tolerance);

// The evaluation line: "I1 ", the datum, the nominal angle as number text, and the plane code when a
// plane is given and the datum is not a plane (type 2). Error 13 for an angle that is not a number.
std::string AngularityLine(const std::string& datum, int16_t datumType, const std::string& angle,
                           const std::string& planeCode);

} // namespace tolvane
