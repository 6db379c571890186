#pragma once

#include <string_view>

#include "automation/Error.h"

namespace tolvane {

// Writes an error that is trapped and ignored on purpose to the diagnostic log as
// "<where>: <number> <source>: <description>".
void Diagnose(std::string_view where, const Error& error);
// The same for any exception: a run-time error as above, another by its message.
void Diagnose(std::string_view where, const std::exception& error);

} // namespace tolvane
