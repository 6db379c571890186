#pragma once

#include "sim/World.h"

namespace tolvane::sim {

// What a "DT" line computes for one DA row: the deviation (kind 4) is actual − nominal; the
// out-of-tolerance amount (kind 5) is 0 inside the tolerance band and otherwise the excess beyond the
// violated limit, negative below the lower limit. The band is [nominal − minus, nominal + plus], or
// under limit tolerancing [lower limit, upper limit] as kinds 3 and 2 hold them.
void RecomputeDeviation(ResultRow& row, bool limitTolerancing);

} // namespace tolvane::sim
