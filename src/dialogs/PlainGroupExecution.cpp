#include "dialogs/RelationDialog.h"

#include "features/ResultNames.h"
#include "host/CoreData.h"
#include "host/HostContext.h"
#include "support/TextNumbers.h"
#include "ui/MessageBox.h"

// The execution of the dialogs without a report: an optional recall, the relation's lines, the
// sequence number of the result's kind, then the recording step.
namespace tolvane {

namespace {

constexpr const char* RecallCommand = "RF ";

} // namespace

bool RelationDialog::SendOrReportRefusal(const std::string& line) {
    if (SendToHost(line))
        return true;
    ShowNumberedMessage(texts::CommandFailed);
    return false;
}

bool RelationDialog::NeedsRecall() {
    if (mDesign.currentNeedsLastFeature) {
        Variant last;
        if (!GetLastFeature(last))
            return true;
    }
    return host::CoreData(VOK()).S1D() != lblFeature(0).Caption();
}

bool RelationDialog::ExecuteEvaluation(int16_t relationCode,
                                       std::initializer_list<std::function<std::string()>> composers,
                                       const std::function<void()>& prepare) {
    try {
        const std::string informationFile = host::HostContext(Context()).ProgramInformationFile();
        // A stored number that is none raises here, before anything is sent: no name is used twice.
        const int16_t sequence = modRptResults::NextSequenceNumberStrict(informationFile, relationCode);
        InstructionAccumulator accumulator(modRptResults::DefaultFeatureName(relationCode, sequence));
        if (prepare)
            prepare();
        if (NeedsRecall()) {
            std::string recallLine(RecallCommand);
            recallLine.append(lblFeature(0).Caption());
            if (!SendOrReportRefusal(recallLine))
                return false;
            accumulator.Add(recallLine);
        }
        // The host's status is read after every line but the recall.
        bool hostError = false;
        for (const std::function<std::string()>& compose : composers) {
            const std::string line = compose();
            if (!SendOrReportRefusal(line))
                return false;
            hostError = host::CoreData(VOK()).S0() != 0 || hostError;
            accumulator.Add(line);
        }
        // The number is used up once the lines have run, whatever the host's status.
        modRptResults::SaveSequenceNumber(informationFile, relationCode, sequence);
        if (!hostError)
            RecordInstructions(AgentRef(), accumulator);
        return true;
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
        return false;
    }
}

} // namespace tolvane
