/*
 * Fills the deviation and excess of a result row; e.g. actual 10.3, nominal 10, plus 0.2 gives 0.3
 * and 0.1.
 */
#include "sim/Deviation.h"

namespace tolvane::sim {

void RecomputeDeviation(ResultRow& row, bool limitTolerancing) {
    const double actual = row[0];
    const double nominal = row[1];
    const double upper = limitTolerancing ? row[2] : nominal + row[2];
    const double lower = limitTolerancing ? row[3] : nominal - row[3];
    row[4] = actual - nominal;
    if (actual > upper)
        row[5] = actual - upper;
    else if (actual < lower)
        row[5] = actual - lower;
    else
        row[5] = 0;
}

} // namespace tolvane::sim
