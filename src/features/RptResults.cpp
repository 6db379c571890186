/*
 * Reads and writes the last sequence number of each feature kind in the information file and
 * builds default result names. Any entry that cannot be read as a usable number counts as nothing
 * stored, so the next number falls back to 1.
 */
#include "features/RptResults.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "features/FeatureTypes.h"
#include "support/Utilities.h"

namespace tolvane::modRptResults {

namespace {

// The stored number when the entry holds a whole number from 0 to the largest that can still be
// incremented; anything else counts as nothing stored.
bool ParseStoredNumber(std::string_view text, int32_t& number) {
    // The cast to unsigned char keeps std::isspace defined for bytes above 127.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars into 32 bits fails for values beyond that range, so " 7 " gives 7 while "7x",
    // "-3" and 2147483647 are refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size() && number >= 0 &&
           number < std::numeric_limits<int32_t>::max();
}

} // namespace

std::string FeatureKindKey(int32_t code) {
    const modFeatureTypes::FeatureType* t = modFeatureTypes::FindFeatureType(code);
    return t ? std::string(t->kindKey) : std::string();
}

std::string DefaultFeatureName(int32_t code, int32_t sequence) {
    return modFeatureTypes::FeatureSuffix(code) + std::to_string(sequence);
}

int32_t NextSequenceNumber(std::string_view informationFile, int32_t code) {
    const std::string key = FeatureKindKey(code);
    if (key.empty() || informationFile.empty())
        return 1;
    int32_t stored = 0;
    if (!ParseStoredNumber(modUtilities::ReadIniValue(informationFile, SequenceSection, key), stored))
        return 1;
    // This cannot overflow, because ParseStoredNumber keeps stored below the 32-bit maximum.
    return stored + 1;
}

bool SaveSequenceNumber(std::string_view informationFile, int32_t code, int32_t sequence) {
    const std::string key = FeatureKindKey(code);
    if (key.empty() || informationFile.empty())
        return false;
    return modUtilities::WriteIniValue(informationFile, SequenceSection, key, std::to_string(sequence));
}

} // namespace tolvane::modRptResults
