/*
 * Keeps the process's number conventions in one function-local static that SetCurrentLocale
 * overwrites and every CurrentLocale reference sees, and maps a few LCIDs to their separators.
 */
#include "platform/Locale.h"

namespace tolvane::platform {

namespace {
LocaleSettings& Current() {
    static LocaleSettings settings;
    return settings;
}
} // namespace

const LocaleSettings& CurrentLocale() {
    return Current();
}

void SetCurrentLocale(const LocaleSettings& settings) {
    Current() = settings;
}

LocaleSettings LocaleForLcid(uint32_t lcid) {
    switch (lcid) {
    case 1031: // German
    case 1040: // Italian
    case 3082: // Spanish
    case 1043: // Dutch
        // The braces fill lcid, decimal separator and thousands separator, in that order.
        return {lcid, ',', '.'};
    case 1036: // French
        return {lcid, ',', ' '};
    default:
        return {lcid, '.', ','};
    }
}

} // namespace tolvane::platform
