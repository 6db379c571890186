#include "dialogs/RelationDialog.h"

#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "ui/MessageBox.h"

// The execution of the dialogs that run the inspection report: relation line, report, "SF" line and
// report lines, then the recording step.
namespace tolvane {

namespace {

constexpr const char* FeatureNameCommand = "SF ";

} // namespace

int16_t RelationDialog::ExecuteWithReport(const std::function<std::string()>& composeLine) {
    // One trap for the whole run: a run-time failure is shown and the dialog stays open with nothing
    // recorded, also when it interrupts the report's lines (a record would hold lines the host never
    // ran). A report without lines is no failure: the head alone is recorded.
    try {
        if (!FeatureLibraryReady())
            return 2;
        const std::string line = composeLine();
        // Refused: the agent has no host context or was ended meanwhile; the dialog closes unrecorded.
        if (!SendToHost(line))
            return 1;
        if (host::CoreData(VOK()).S0() != 0)
            return 2;
        InstructionAccumulator accumulator;
        accumulator.Add(line);
        std::string featureName;
        std::vector<std::string> reportLines;
        const int16_t result = RunReport(mDesign.reportMode, featureName, reportLines);
        if (result == 2)
            return 2;
        accumulator.SetResultName(featureName);
        // From here a host status other than 0 leaves the run unrecorded, but the report's result stands.
        bool hostError = false;
        if (mDesign.sendsFeatureName) {
            std::string nameLine(FeatureNameCommand);
            nameLine.append(featureName);
            accumulator.Add(nameLine);
            if (!SendToHost(nameLine)) {
                ShowNumberedMessage(texts::CommandFailed);
                return 2;
            }
            hostError = host::CoreData(VOK()).S0() != 0;
        }
        for (const std::string& reportLine : reportLines) {
            accumulator.Add(reportLine);
            if (!SendToHost(reportLine)) {
                if (mDesign.reportsRefusedReportLine)
                    ShowNumberedMessage(texts::CommandFailed);
                return 2;
            }
            if (mDesign.checksReportLineStatus)
                hostError = hostError || host::CoreData(VOK()).S0() != 0;
        }
        if (!hostError)
            RecordInstructions(AgentRef(), accumulator);
        return result;
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
        return 2;
    }
}

} // namespace tolvane
