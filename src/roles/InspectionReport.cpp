/*
 * Holds the one report factory in a function-local static, made on first use. Registering replaces
 * it, unregistering empties it, and creating without one raises an error.
 */
#include "roles/InspectionReport.h"

namespace tolvane {

namespace {
InspectionReportFactory& Factory() {
    static InspectionReportFactory factory;
    return factory;
}
} // namespace

void RegisterInspectionReport(InspectionReportFactory factory) {
    Factory() = std::move(factory);
}

void UnregisterInspectionReport() {
    Factory() = nullptr;
}

RoleRef<InspectionReport> NewInspectionReport() {
    if (!Factory())
        Raise(err::CannotCreateObject, "FormInspectionRpt",
              "The inspection report is not part of this server");
    return Factory()();
}

} // namespace tolvane
