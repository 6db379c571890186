#pragma once

#include <string>
#include <vector>

#include "automation/SafeArray.h"
#include "automation/Variant.h"
#include "roles/DialogAgent.h"

namespace tolvane {

// The record of one execution as the host or the command file receives it: the number 3, "Compute"
// with the result's name, then the command lines in the order they were sent.
class InstructionAccumulator {
public:
    explicit InstructionAccumulator(std::string resultName = {}) : msResultName(std::move(resultName)) {}

    // The report group learns the name only after the report; it may set it late.
    void SetResultName(std::string resultName) { msResultName = std::move(resultName); }
    void Add(std::string line) { mLines.push_back(std::move(line)); }

    const std::vector<std::string>& Lines() const noexcept { return mLines; }
    // vAccumulator: element 0 the Integer 3, element 1 "Compute" & name, the lines from element 2.
    SafeArray ToArray() const;

private:
    std::string msResultName;
    std::vector<std::string> mLines;
};

// How one executed line ended: the agent refused it (no host context, or the host ended the agent or
// the dialog meanwhile), the host reported an error (core-data status S0 not 0), or it succeeded.
enum class LineOutcome { Refused, Failed, Succeeded };

// The recording step: to the host context's InstructionAccumulator when the agent has no offline
// command file, else to the agent's CommandsToCADPath.
void RecordInstructions(DialogAgent& agent, const InstructionAccumulator& accumulator);

} // namespace tolvane
