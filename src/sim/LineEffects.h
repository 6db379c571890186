#pragma once

#include <cstdint>
#include <string_view>

#include "sim/World.h"

namespace tolvane::sim {

// Status of a line that the host could not carry out (unknown gallery key or feature, bad row).
inline constexpr int32_t LineFailed = 1;

// The first rule whose pattern is found in the line, or none; a rule that applies once is skipped when
// it has been taken.
const LineRule* FindRule(const World& world, std::string_view line);
// FindRule for a line that is posted: a rule that applies once is taken by it.
const LineRule* TakeRule(World& world, std::string_view line);

// Executes one line on the world and returns its status (S0). A rule sets its result rows and its
// status (0 when it gives none); a line whose status is 0 then takes effect:
//   "AG <ProgID> <key>"  appends the `measure` feature of the key (replacing one of the same name),
//                        makes it current and sets S4 to its type;
//   "RF <name>"          makes the named feature current and sets S4 to its type;
//   "DT <row>" / "DT"    recomputes deviation and out-of-tolerance amount of the row / every row.
// A line of these kinds that cannot take effect fails with LineFailed; other lines change nothing more.
int32_t ApplyLine(World& world, std::string_view line, const LineRule* rule);

} // namespace tolvane::sim
