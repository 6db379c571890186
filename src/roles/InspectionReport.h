#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report/ReportDefaults.h"
#include "roles/ReportCaller.h"
#include "roles/RoleRef.h"

namespace tolvane {

// What a relation dialog of the report group calls on the inspection report it opens.
class InspectionReport {
public:
    // Shows the report modally for the result of `iMode` (5001 angle, 5002 parallelism,
    // 5003 perpendicularity, 5009 distance) and returns 1 (OK), 4 (Repeat) or 2 (cancelled or failed).
    // On OK and Repeat `sFeatureName` receives the result's name and `vRptCmd` (when given) the report
    // lines in order; `saved` is what the caller keeps for Repeat across its runs.
    virtual int16_t Invoke(int16_t iMode, ReportCaller& caller, std::string& sFeatureName, bool bTouchScreen,
                           bool bLargeFont, report::RepeatLayout& saved,
                           std::vector<std::string>* vRptCmd) = 0;
    // The caller's dialog is terminated: close the report as cancelled.
    virtual void Terminate() = 0;
    // The host disables or enables the caller, or asks it to show itself, while the report is open.
    virtual void EnableReport(bool enabled) = 0;
    virtual void FocusReport() = 0;

protected:
    ~InspectionReport() = default;
};

// The report dialog registers itself here, so that the relation dialogs do not depend on it. While no
// report is registered, NewInspectionReport raises run-time error 429.
using InspectionReportFactory = std::function<RoleRef<InspectionReport>()>;
void RegisterInspectionReport(InspectionReportFactory factory);
void UnregisterInspectionReport();
RoleRef<InspectionReport> NewInspectionReport();

} // namespace tolvane
