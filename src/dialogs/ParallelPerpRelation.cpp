/*
 * Holds the two constant kinds that set the parallelism and perpendicularity dialogs apart, and
 * composes their host command lines. Each composer starts from one of the kind's command words and
 * appends the features, the tolerance number or the plane code; AppendPlane adds the plane part
 * only when a code is given.
 */
#include "dialogs/ParallelPerpRelation.h"

#include "support/NumberText.h"

namespace tolvane {

namespace {

// Unit/Unit defaults come from query entries 0 and 1, refused report lines are reported and the
// host status is checked; the dialog does not close through the agent.
constexpr ParallelPerpKind ParallelismKind{.formName = "FormParallelism",
                                           .captionText = 116024,
                                           .instructionText = 116025,
                                           .helpContext = 17005,
                                           .unitCommand = "PA ",
                                           .planeCommand = "JL ",
                                           .zoneTolerance = "DV 11,2,",
                                           .zoneCommand = "I2 ",
                                           .relationCode = 5002,
                                           .unitDefaultsFromLastFeature = false,
                                           .reportsRefusedReportLine = true,
                                           .checksReportLineStatus = true,
                                           .closesThroughAgentOnUnload = false,
                                           .symbol = "Parallelism"};
// Sets each of the four flags the opposite way to parallelism.
constexpr ParallelPerpKind PerpendicularityKind{.formName = "FormPerpendicularity",
                                                .captionText = 116029,
                                                .instructionText = 116030,
                                                .helpContext = 17006,
                                                .unitCommand = "PE ",
                                                .planeCommand = "JP ",
                                                .zoneTolerance = "DV 10,2,",
                                                .zoneCommand = "I3 ",
                                                .relationCode = 5003,
                                                .unitDefaultsFromLastFeature = true,
                                                .reportsRefusedReportLine = false,
                                                .checksReportLineStatus = false,
                                                .closesThroughAgentOnUnload = true,
                                                .symbol = "Perpendicularity"};

// An empty code, as in 3-D, leaves the line unchanged; "XY" appends ",XY".
void AppendPlane(std::string& line, std::string_view planeCode) {
    if (planeCode.empty())
        return;
    line.push_back(',');
    line.append(planeCode);
}

} // namespace

const ParallelPerpKind& Parallelism() {
    return ParallelismKind;
}

const ParallelPerpKind& Perpendicularity() {
    return PerpendicularityKind;
}

// The command word is chosen by the plane code alone: with f0 "A", f1 "B" and code "ZX",
// perpendicularity gives "JP A,B,ZX", and with an empty code "PE A,B".
std::string UnitUnitLine(const ParallelPerpKind& kind, std::string_view f0, std::string_view f1,
                         std::string_view planeCode) {
    // Appended piece by piece: gcc 12 at -O3 misreads concatenations of temporaries (-Wrestrict).
    std::string line(planeCode.empty() ? kind.unitCommand : kind.planeCommand);
    line.append(f0);
    line.push_back(',');
    line.append(f1);
    AppendPlane(line, planeCode);
    return line;
}

// The tolerance text is converted by NumberTextFromInput. An error it raises goes to the caller;
// in ExecuteEvaluation that happens after any recall line has been sent.
std::string ZoneToleranceLine(const ParallelPerpKind& kind, std::string_view tolerance) {
    std::string line(kind.zoneTolerance);
    line.append(NumberTextFromInput(tolerance));
    return line;
}

// Unlike the Unit/Unit line, only the datum follows the command word, with no comma before it.
std::string ZoneEvaluationLine(const ParallelPerpKind& kind, std::string_view datum,
                               std::string_view planeCode) {
    std::string line(kind.zoneCommand);
    line.append(datum);
    AppendPlane(line, planeCode);
    return line;
}

} // namespace tolvane
