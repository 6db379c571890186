/*
 * Maps a numeric LCID to the three-letter language code that names resource libraries and help
 * files.
 */
#include "support/StringRes.h"

#include <array>
#include <utility>

namespace tolvane::modStringRes {

namespace {

// The array size must equal the entry count. Lookup is a linear scan, so order does not matter,
// and a repeated id would give its first code.
constexpr std::array<std::pair<int32_t, const char*>, 30> LanguageCodes{{
    {1028, "CHT"}, {1030, "DAN"}, {1031, "DEU"}, {1034, "ESP"}, {1036, "FRA"}, {1040, "ITA"},
    {1041, "JPN"}, {1042, "KOR"}, {1043, "NLD"}, {1044, "NOR"}, {1046, "PTB"}, {1053, "SVE"},
    {2052, "CHS"}, {2055, "DES"}, {2057, "ENG"}, {2058, "ESM"}, {2060, "FRB"}, {2064, "ITS"},
    {2067, "NLB"}, {2068, "NON"}, {2070, "PTG"}, {3079, "DEA"}, {3081, "ENA"}, {3082, "ESN"},
    {3084, "FRC"}, {4105, "ENC"}, {4108, "FRS"}, {5129, "ENZ"}, {6153, "ENI"}, {-1, "PIG"},
}};

} // namespace

std::string GetLanguageCode(int32_t lcid) {
    for (const auto& [id, code] : LanguageCodes) {
        if (id == lcid) {
            return code;
        }
    }
    // Any LCID not listed, 1033 included, gives ENU.
    return "ENU";
}

} // namespace tolvane::modStringRes
