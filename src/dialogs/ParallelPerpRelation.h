#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// What tells the parallelism dialog from the perpendicularity dialog: one body of logic, these values.
struct ParallelPerpKind {
    std::string_view formName;
    int32_t captionText;
    int32_t instructionText;
    int32_t helpContext;
    std::string_view unitCommand;   // Unit/Unit in 3-D: "PA ", "PE "
    std::string_view planeCommand;  // Unit/Unit in a viewing plane: "JL ", "JP "
    std::string_view zoneTolerance; // Zone: the line that sets the zone width, before the number
    std::string_view zoneCommand;   // Zone: the evaluation command word with its blank: "I2 ", "I3 "
    int16_t relationCode;           // result kind, also the report's mode: 5002, 5003
    // Unit/Unit takes the host's last feature and the first other query entry (as Zone does), rather
    // than query entries 0 and 1.
    bool unitDefaultsFromLastFeature;
    bool reportsRefusedReportLine;   // a refused report line shows message 121068
    bool checksReportLineStatus;     // the host's status after a report line counts as a failure
    bool closesThroughAgentOnUnload; // tells the agent the dialog has finished before it unloads
    std::string_view symbol;         // picture key of the relation's symbol
};

const ParallelPerpKind& Parallelism();
const ParallelPerpKind& Perpendicularity();

// The Unit/Unit relation line between the features f0 and f1 for the viewing plane's code ("" in
// 3-D): "PA f0,f1" in 3-D, "JL f0,f1,XY" in a plane (perpendicularity: "PE", "JP").
std::string UnitUnitLine(const ParallelPerpKind& kind, std::string_view f0, std::string_view f1,
                         std::string_view planeCode);
// The Zone tolerance line: "DV 11,2," (perpendicularity "DV 10,2,") and the typed tolerance as number
// text. Error 13 when the text is not a number.
std::string ZoneToleranceLine(const ParallelPerpKind& kind, std::string_view tolerance);
// The Zone evaluation line against the datum: "I2 DAT1" in 3-D, "I2 DAT1,XY" in a plane
// (perpendicularity "I3 ").
std::string ZoneEvaluationLine(const ParallelPerpKind& kind, std::string_view datum,
                               std::string_view planeCode);

} // namespace tolvane
