/*
 * Converts between the host's locale-dependent decimal text and dot notation, and turns variants
 * into booleans without raising.
 */
#include "support/Utilities.h"

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace tolvane::modUtilities {

char DecimalSeparator() {
    // -1.1 as host text is "-1,1" or "-1.1", so index 2 holds the locale's separator; a shorter
    // text falls back to '.'.
    const std::string text = CStr(Variant(-1.1));
    return text.size() >= 3 ? text[2] : '.';
}

std::string ToHostDecimal(std::string_view text) {
    std::string result(text);
    const auto at = result.find(DecimalSeparator());
    // Only the first separator found is replaced.
    if (at != std::string::npos) {
        result[at] = '.';
    }
    return result;
}

bool VariantToBoolean(const Variant& value) {
    if (value.IsNull()) {
        return false;
    }
    try {
        return CBool(value);
    } catch (const Error&) {
        return false;
    }
}

} // namespace tolvane::modUtilities
