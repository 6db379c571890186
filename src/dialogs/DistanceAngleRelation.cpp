/*
 * Holds the two fixed kinds that set the distance and angle dialogs apart, the line that relates
 * their two features, and the cut-down type list of a distance pick. The kinds are constexpr
 * objects of this file, and Distance() and Angle() return references to them, so a dialog that
 * keeps such a reference, as DistanceAngleDialog does in mKind, holds an object that lives as long
 * as the program. Their startTypes spans point at the static arrays above.
 */
#include "dialogs/DistanceAngleRelation.h"
#include "features/FeatureTypes.h"

namespace tolvane {

namespace {

// Every code from 1 to 28 except plane (2) and distance (19).
constexpr int16_t DistanceTypes[] = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28};
// Lines, cylinders, cones, widths and the further groups; entry 0 is left at 0, not a type code.
constexpr int16_t AngleTypes[] = {0, 3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28};

// Distance sends the result's name, forwards the error-check flag and cuts the legal list on each
// pick.
constexpr DistanceAngleKind DistanceKind{.formName = "FormDistance",
                                         .captionText = 116022,
                                         .instructionText = 116023,
                                         .helpContext = 17004,
                                         .spatialCommand = "DA ",
                                         .planeCommand = "JX ",
                                         .reportMode = 5009,
                                         .sendsFeatureName = true,
                                         .forwardsErrCheck = true,
                                         .reportsRefusedReportLine = false,
                                         .cutsListOnPick = true,
                                         .startTypes = DistanceTypes,
                                         .symbol = "Distance"};
// Angle flips those three flags and instead reports a refused report line.
constexpr DistanceAngleKind AngleKind{.formName = "FormAngle",
                                      .captionText = 116003,
                                      .instructionText = 116004,
                                      .helpContext = 17000,
                                      .spatialCommand = "AI ",
                                      .planeCommand = "JI ",
                                      .reportMode = 5001,
                                      .sendsFeatureName = false,
                                      .forwardsErrCheck = false,
                                      .reportsRefusedReportLine = true,
                                      .cutsListOnPick = false,
                                      .startTypes = AngleTypes,
                                      .symbol = "Angle"};

// A distance pick keeps the codes up to 22: the first 20 entries of the list that Start sets.
constexpr size_t PickTypeCount = 20;

} // namespace

const DistanceAngleKind& Distance() {
    return DistanceKind;
}

const DistanceAngleKind& Angle() {
    return AngleKind;
}

// Distance with f1 "C1", f2 "C2" gives "DA C1,C2" in 3-D and "JX C1,C2,XY" in XY; the feature
// names are appended as given, without trimming.
std::string DistanceAngleLine(const DistanceAngleKind& kind, const std::string& f1, const std::string& f2,
                              const std::string& planeCode) {
    // Appended piece by piece: gcc 12 at -O3 misreads concatenations of temporaries (-Wrestrict).
    std::string line(planeCode.empty() ? kind.spatialCommand : kind.planeCommand);
    line.append(f1);
    line.push_back(',');
    line.append(f2);
    if (!planeCode.empty()) {
        line.push_back(',');
        line.append(planeCode);
    }
    return line;
}

// From Start's 26 distance types, the first 20 are 1, 3 to 18 and 20 to 22; in 3-D the plane code
// 2 becomes entry 20, giving 21 entries. A repeated call cuts back to 20 first, so moving from 3-D
// to a plane drops the plane, and a shorter list is padded with 0 before the plane is added.
std::vector<int16_t> DistancePickTypes(std::vector<int16_t> current, bool threeD) {
    current.resize(PickTypeCount, 0);
    if (threeD)
        current.push_back(modFeatureTypes::PlaneType);
    return current;
}

} // namespace tolvane
