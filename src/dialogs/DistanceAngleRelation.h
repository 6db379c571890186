#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What tells the distance dialog from the angle dialog: both relate two features in 3-D or in a
// viewing plane and run the inspection report on the result.
struct DistanceAngleKind {
    std::string_view formName;
    int32_t captionText;
    int32_t instructionText;
    int32_t helpContext;
    std::string_view spatialCommand; // in 3-D, with its blank: "DA ", "AI "
    std::string_view planeCommand;   // in a viewing plane: "JX ", "JI "
    int16_t reportMode;              // 5009 distance, 5001 angle
    bool sendsFeatureName;           // "SF " with the result's name before the report lines
    bool forwardsErrCheck;           // InternalSendCommand hands the error-check flag on
    bool reportsRefusedReportLine;   // message 121068 when the agent refuses a report line
    // A pick cuts the legal list to its common part (planes only in 3-D) and re-queries the host;
    // otherwise a pick leaves the list as it is.
    bool cutsListOnPick;
    std::span<const int16_t> startTypes; // the legal type list that Start sets
    std::string_view symbol;             // picture key of the relation's symbol
};

const DistanceAngleKind& Distance();
const DistanceAngleKind& Angle();

// The relation line between the features f1 and f2: in 3-D (plane code "") the spatial command, in a
// viewing plane ("XY", "YZ", "ZX") the plane command with the plane's code after the features.
std::string DistanceAngleLine(const DistanceAngleKind& kind, const std::string& f1, const std::string& f2,
                              const std::string& planeCode);

// The legal type list of a distance pick made from `current`: its first 20 entries (every code up to
// 22 but plane and distance), and in 3-D the plane code 2 as entry 20. Missing places are 0.
std::vector<int16_t> DistancePickTypes(std::vector<int16_t> current, bool threeD);

} // namespace tolvane
