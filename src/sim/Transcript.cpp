/*
 * Prints transcript lines; PrintNew starts at the caller's count and advances it, so repeated
 * calls print each line once.
 */
#include "sim/Transcript.h"

namespace tolvane::sim {

void Transcript::Print(std::ostream& out) const {
    for (const std::string& line : mLines)
        out << line << '\n';
}

void Transcript::PrintNew(std::ostream& out, size_t& printed) const {
    for (; printed < mLines.size(); ++printed)
        out << mLines[printed] << '\n';
    out.flush();
}

} // namespace tolvane::sim
