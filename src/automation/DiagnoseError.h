#pragma once

#include <string_view>

#include "automation/Error.h"

namespace tolvane {

// Writes an error that is trapped and ignored on purpose to the diagnostic log as
// "<where>: <number> <source>: <description>".
void Diagnose(std::string_view where, const Error& error);

} // namespace tolvane
