#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// What tells one relation dialog's frame from another's: its numbered texts and help topic, its
// slots and viewing plane, and the group it belongs to. The report group (distance, angle, and
// parallelism and perpendicularity between two features) runs the inspection report: it owns the
// feature library object and the layout the report keeps for Repeat, and offers DRAL and
// InternalSendCommand; the plain group does not.
struct RelationDesign {
    std::string formName;
    int32_t captionText;
    int32_t instructionText;
    int32_t helpContext;
    bool viewingPlane;
    int16_t slotCount = 2; // 1 or 2 feature slots
    bool reportGroup = false;
    // InternalSendCommand hands the caller's error-check flag on to the agent (report group).
    bool forwardsErrCheck = false;
    // Start initialises the core data and leaves the dialog hidden when that fails.
    bool coreDataAtStart = false;
    // OK closes the dialog whatever the execution met, not only after result 1.
    bool closesWhateverHappened = false;
    // Failures of the host's feature queries are ignored (GetLastFeature then finds nothing).
    bool queryFailuresIgnored = false;
    // Plain group: the feature is current only when the host also has a last feature of a legal type.
    bool currentNeedsLastFeature = false;
    // Report group: the report kind handed to the report (5009 distance, 5001 angle, 5002, 5003).
    int16_t reportMode = 0;
    // Report group: "SF " with the result's name is sent and recorded before the report lines.
    bool sendsFeatureName = false;
    // Report group: a refused report line shows message 121068 (else the execution stops silently).
    bool reportsRefusedReportLine = false;
    // Report group: the host's status after a report line counts as a failure (nothing is recorded).
    bool checksReportLineStatus = true;
};

} // namespace tolvane
