/*
 * Builds the record of one execution and passes it on. ToArray turns the accumulator's result name
 * and sent lines into one array, and RecordInstructions hands that array either to the host
 * context or to the agent's command path, depending on whether the agent has an offline command
 * file.
 */
#include "dialogs/RelationExecution.h"

#include "automation/Conversions.h"
#include "host/HostContext.h"

namespace tolvane {

namespace {
constexpr int16_t AccumulatorKind = 3;
constexpr const char* ComputePrefix = "Compute";
} // namespace

SafeArray InstructionAccumulator::ToArray() const {
    // Two head elements plus one per line: with two lines, elements 0 to 3 are filled, the lines
    // at 2 and 3.
    SafeArray elements = SafeArray::Vector(0, static_cast<int32_t>(mLines.size()) + 1);
    elements.Set(0, Variant(AccumulatorKind));
    std::string label(ComputePrefix);
    label.append(msResultName);
    elements.Set(1, Variant(std::move(label)));
    for (size_t i = 0; i < mLines.size(); ++i)
        elements.Set(static_cast<int32_t>(i) + 2, Variant(mLines[i]));
    return elements;
}

void RecordInstructions(DialogAgent& agent, const InstructionAccumulator& accumulator) {
    const SafeArray elements = accumulator.ToArray();
    if (agent.CADPathCommandFile().empty())
        host::HostContext(agent.Context()).SetInstructionAccumulator(Variant(elements));
    else
        agent.CommandsToCADPath(elements);
}

} // namespace tolvane
