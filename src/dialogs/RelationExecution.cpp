#include "dialogs/RelationExecution.h"

#include "automation/Conversions.h"
#include "host/CoreData.h"
#include "host/HostContext.h"

namespace tolvane {

namespace {
constexpr int16_t AccumulatorKind = 3;
constexpr const char* ComputePrefix = "Compute";
} // namespace

SafeArray InstructionAccumulator::ToArray() const {
    SafeArray elements = SafeArray::Vector(0, static_cast<int32_t>(mLines.size()) + 1);
    elements.Set(0, Variant(AccumulatorKind));
    std::string label(ComputePrefix);
    label.append(msResultName);
    elements.Set(1, Variant(std::move(label)));
    for (size_t i = 0; i < mLines.size(); ++i)
        elements.Set(static_cast<int32_t>(i) + 2, Variant(mLines[i]));
    return elements;
}

bool SendLine(const ObjectRef& agent, const std::string& line) {
    Variant args[] = {Variant(line)};
    return CBool(agent->Invoke("InternalSendCommand", InvokeKind::Method, args));
}

LineOutcome ExecuteLine(const ObjectRef& agent, const ObjectRef& coreData, const std::string& line) {
    if (!SendLine(agent, line))
        return LineOutcome::Refused;
    return host::CoreData(coreData).S0() == 0 ? LineOutcome::Succeeded : LineOutcome::Failed;
}

void RecordInstructions(const ObjectRef& agent, const InstructionAccumulator& accumulator) {
    Variant elements(accumulator.ToArray());
    if (CStr(agent->Get("CADPathCommandFile")).empty()) {
        host::HostContext(agent->Get("Context").Obj()).SetInstructionAccumulator(elements);
        return;
    }
    Variant args[] = {elements};
    agent->Invoke("CommandsToCADPath", InvokeKind::Method, args);
}

} // namespace tolvane
