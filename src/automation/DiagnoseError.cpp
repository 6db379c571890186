#include "automation/DiagnoseError.h"

#include <string>

#include "platform/Diagnostics.h"

namespace tolvane {

void Diagnose(std::string_view where, const Error& error) {
    platform::Diagnose(where,
                       std::to_string(error.Number()) + " " + error.Source() + ": " + error.Description());
}

} // namespace tolvane
