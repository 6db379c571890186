/*
 * Reads and stores the last sequence number of each feature kind in the information file's
 * sequence section, and builds default result names. ReadStoredEntry classifies the stored text
 * once, and each reader applies its own rule to it: the lenient reader falls back to 1, while the
 * strict reader raises errors.
 */
#include "features/ResultNames.h"

#include <charconv>
#include <limits>

#include "automation/Error.h"
#include "features/FeatureTypes.h"
#include "platform/Text.h"
#include "support/Utilities.h"

namespace tolvane::modRptResults {

namespace {

constexpr const char* StrictSource = "modRptResults.NextSequenceNumberStrict";
// The last number a relation may have used: its next one is still a 16-bit integer.
constexpr int64_t LastStrictNumber = std::numeric_limits<int16_t>::max() - 1;

// What the entry of a kind holds: nothing, a whole number (blanks around it allowed), a whole number
// beyond 64 bits, or some other text.
struct StoredEntry {
    // For example, " 12 " is Number 12, "-5" is Number -5, "12a" or "x" is NoNumber, and twenty
    // nines is TooLarge.
    enum class Kind { Empty, Number, TooLarge, NoNumber } kind = Kind::Empty;
    int64_t number = 0;
};

StoredEntry ReadStoredEntry(std::string_view informationFile, const std::string& key) {
    const std::string value = modUtilities::ReadIniValue(informationFile, SequenceSection, key);
    const std::string_view text = TrimBlanks(value);
    StoredEntry entry;
    if (text.empty())
        return entry;
    // from_chars reports result_out_of_range while still consuming all the digits, so an oversized
    // number reaches the end and becomes TooLarge. invalid_argument or unread characters mean
    // NoNumber.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), entry.number);
    if (end != text.data() + text.size() || ec == std::errc::invalid_argument)
        entry.kind = StoredEntry::Kind::NoNumber;
    else
        entry.kind = ec == std::errc() ? StoredEntry::Kind::Number : StoredEntry::Kind::TooLarge;
    return entry;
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
    const StoredEntry entry = ReadStoredEntry(informationFile, key);
    // The number must stay below the 32-bit maximum so that adding 1 fits: 41 gives 42, while a
    // negative, oversized or non-numeric entry gives 1 instead of an error.
    const bool usable = entry.kind == StoredEntry::Kind::Number && entry.number >= 0 &&
                        entry.number < std::numeric_limits<int32_t>::max();
    return usable ? static_cast<int32_t>(entry.number) + 1 : 1;
}

int16_t NextSequenceNumberStrict(std::string_view informationFile, int32_t code) {
    const std::string key = FeatureKindKey(code);
    if (key.empty() || informationFile.empty())
        return 1;
    const StoredEntry entry = ReadStoredEntry(informationFile, key);
    switch (entry.kind) {
    case StoredEntry::Kind::Empty:
        return 1;
    case StoredEntry::Kind::NoNumber:
        Raise(err::TypeMismatch, StrictSource);
    case StoredEntry::Kind::TooLarge:
        Raise(err::Overflow, StrictSource);
    case StoredEntry::Kind::Number:
        break;
    }
    // A stored 32766 gives 32767; a stored 32767 or -1 raises error 6.
    if (entry.number < 0 || entry.number > LastStrictNumber)
        Raise(err::Overflow, StrictSource);
    return static_cast<int16_t>(entry.number + 1);
}

bool SaveSequenceNumber(std::string_view informationFile, int32_t code, int32_t sequence) {
    const std::string key = FeatureKindKey(code);
    if (key.empty() || informationFile.empty())
        return false;
    return modUtilities::WriteIniValue(informationFile, SequenceSection, key, std::to_string(sequence));
}

} // namespace tolvane::modRptResults
