#pragma once

#include <string>
#include <vector>

#include "automation/SafeArray.h"
#include "automation/Variant.h"

namespace tolvane {

// The record of one execution as the host or the command file receives it: the number 3, "Compute"
// with the result's name, then the command lines in the order they were sent.
class InstructionAccumulator {
public:
    explicit InstructionAccumulator(std::string resultName = {}) : msResultName(std::move(resultName)) {}

    // The report group learns the name only after the report; it may set it late.
    void SetResultName(std::string resultName) { msResultName = std::move(resultName); }
    void Add(std::string line) { mLines.push_back(std::move(line)); }

    const std::string& ResultName() const noexcept { return msResultName; }
    const std::vector<std::string>& Lines() const noexcept { return mLines; }
    // vAccumulator: element 0 the Integer 3, element 1 "Compute" & name, the lines from element 2.
    SafeArray ToArray() const;

private:
    std::string msResultName;
    std::vector<std::string> mLines;
};

// Has the host execute one line through the agent, with the line alone so that the host's error
// check flag is set; true when the host reported the line complete, false when the agent refused (no
// host context, or terminated while it waited).
bool SendLine(const ObjectRef& agent, const std::string& line);

// How one executed line ended.
enum class LineOutcome { Refused, Failed, Succeeded };
// SendLine, then the host's status S0 of the core data read right after it.
LineOutcome ExecuteLine(const ObjectRef& agent, const ObjectRef& coreData, const std::string& line);

// The recording step: to the host context's InstructionAccumulator when the agent has no offline
// command file, else to the agent's CommandsToCADPath.
void RecordInstructions(const ObjectRef& agent, const InstructionAccumulator& accumulator);

} // namespace tolvane
