#include "sim/Transcript.h"

namespace tolvane::sim {

void Transcript::Print(std::ostream& out) const {
    for (const std::string& line : mLines)
        out << line << '\n';
}

} // namespace tolvane::sim
