#include "dialogs/RunoutRelation.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "support/NumberText.h"
#include "support/Utilities.h"

namespace tolvane {

namespace {

constexpr RunoutKind Total{"FormTotalRunout", 116031, "I4 ", false, true, 5005, true, 17008, false,
                           "TotalRunout"};
constexpr RunoutKind Circular{"FormCircularRunout", 116017, "I7 ", true, false, 5006, false, 17002, true,
                              "CircularRunout"};

constexpr const char* NoTolerance = "0.0";

// The angle as typed with its decimal separator made ".", when it is a number as the numeric box lets
// it be typed: an optional leading minus, digits and one decimal separator, within a Double. Anything
// else (pasted letters, thousands separators, a lone "-") would reach the host's line as it stands, so
// it raises error 13, or 6 beyond a Double, as the other entries do.
std::string AngleAsTyped(const std::string& angle) {
    const char separator = modUtilities::DecimalSeparator();
    const std::size_t minus = angle.rfind('-');
    const bool typeable =
        angle.find_first_not_of(std::string("-0123456789") + separator) == std::string::npos &&
        (minus == std::string::npos || minus == 0) && angle.find(separator) == angle.rfind(separator);
    if (!typeable || !ParseLocaleNumber(angle)) {
        Raise(err::TypeMismatch, "RunoutLine");
    }
    return modUtilities::ToHostDecimal(angle);
}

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
        line.append(kind.angleAsTyped ? AngleAsTyped(entries.angle) : NumberTextFromInput(entries.angle));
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
