#pragma once

#include <cstdint>
#include <string>

namespace tolvane::platform {

// The user's number conventions. The Windows build reads them from the user's default locale at
// start-up; the portable build starts in US English. Tests switch to another locale (decimal comma)
// with SetCurrentLocale.
struct LocaleSettings {
    uint32_t lcid = 1033;
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
};

const LocaleSettings& CurrentLocale();
void SetCurrentLocale(const LocaleSettings& settings);

// Settings for a few well-known LCIDs (1033 en-US, 2057 en-GB, 1031 de-DE, 1036 fr-FR, 1040 it-IT,
// 3082 es-ES, 1043 nl-NL); any other LCID gets US number conventions under its own LCID.
LocaleSettings LocaleForLcid(uint32_t lcid);

// Restores the previous locale when it goes out of scope (tests).
class ScopedLocale {
public:
    explicit ScopedLocale(const LocaleSettings& settings) : mSaved(CurrentLocale()) {
        SetCurrentLocale(settings);
    }
    ~ScopedLocale() { SetCurrentLocale(mSaved); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    LocaleSettings mSaved;
};

} // namespace tolvane::platform
