#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Automatic result names: a kind's suffix followed by a sequence number, the last number of each kind
// being kept in section "LastSeqUsed" of the part program's information file.
namespace tolvane::modRptResults {

inline constexpr std::string_view SequenceSection = "LastSeqUsed";

// The kind key of a code; "" for a code without one (0, 23 to 28 and every code not catalogued).
std::string FeatureKindKey(int32_t code);
// The code's suffix immediately followed by the number in plain decimal: _TRUN3, _PNT12; a code
// without a suffix gives the bare number.
std::string DefaultFeatureName(int32_t code, int32_t sequence);

// The sequence number the next name of the code's kind takes, as the inspection report proposes it:
// the stored number plus 1, or 1 when nothing usable is stored, the file is not named or the code has
// no kind key.
int32_t NextSequenceNumber(std::string_view informationFile, int32_t code);
// The same for a relation that names its result itself, where a number must never be used twice: 1
// when nothing is stored (an empty entry, no file named, no kind key); a stored value that is not a
// whole number (blanks around it allowed) raises error 13, one outside 0 to 32766 error 6 (a
// negative number names no result, and the next number of 32767 is no 16-bit integer).
int16_t NextSequenceNumberStrict(std::string_view informationFile, int32_t code);
// Stores `sequence` as the last number used for the code's kind; false when the code has no kind
// key or the entry could not be written.
bool SaveSequenceNumber(std::string_view informationFile, int32_t code, int32_t sequence);

} // namespace tolvane::modRptResults
