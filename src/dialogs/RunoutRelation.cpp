#include "dialogs/RunoutRelation.h"

#include "support/NumberText.h"
#include "support/Utilities.h"

namespace tolvane {

namespace {

constexpr RunoutKind Total{"FormTotalRunout", 116031, "I4 ", false, true, 5005, true, 17008, false,
                           "TotalRunout"};
constexpr RunoutKind Circular{"FormCircularRunout", 116017, "I7 ", true, false, 5006, false, 17002, true,
                              "CircularRunout"};

constexpr const char* NoTolerance = "0.0";

} // namespace

const RunoutKind& TotalRunout() {
    return Total;
}

const RunoutKind& CircularRunout() {
    return Circular;
}

std::string RunoutLine(const RunoutKind& kind, const RunoutEntries& entries) {
    // Appended piece by piece: gcc 12 at -O3 misreads concatenations of temporaries (-Wrestrict).
    std::string line(kind.command);
    line.append(entries.datum);
    if (!entries.angle.empty()) {
        line.push_back(',');
        line.append(kind.angleAsTyped ? modUtilities::ToHostDecimal(entries.angle)
                                      : NumberTextFromInput(entries.angle));
    }
    if (kind.zoneWidth && !entries.zoneWidth.empty()) {
        line.append(",W");
        line.append(NumberTextFromInput(entries.zoneWidth));
    }
    line.append(",T");
    line.append(entries.tolerance.empty() ? std::string(NoTolerance)
                                          : NumberTextFromInput(entries.tolerance));
    return line;
}

} // namespace tolvane
