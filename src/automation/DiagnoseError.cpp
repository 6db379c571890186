/*
 * Formats trapped errors for platform::Diagnose. A std::exception that is in fact a run-time Error
 * keeps its number and source in the log line.
 */
#include "automation/DiagnoseError.h"

#include <string>

#include "platform/Diagnostics.h"

namespace tolvane {

void Diagnose(std::string_view where, const Error& error) {
    platform::Diagnose(where,
                       std::to_string(error.Number()) + " " + error.Source() + ": " + error.Description());
}

void Diagnose(std::string_view where, const std::exception& error) {
    if (const auto* runTime = dynamic_cast<const Error*>(&error))
        Diagnose(where, *runTime);
    else
        platform::Diagnose(where, error.what());
}

} // namespace tolvane
