#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "sim/HostState.h"

namespace tolvane::sim {

// The host's CommandPost: records the call, raises the error of a "raise" rule, otherwise posts the
// execution of the line and returns its command number at once.
int32_t PostLine(const std::shared_ptr<HostState>& host, const Variant& line, const Variant& acknowledge,
                 const Variant& errorCheck);

} // namespace tolvane::sim
