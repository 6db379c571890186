#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The report dialog's rules for the texts the operator types: the result's name and the recently used
// identification texts.
namespace tolvane::report {

// The recently used identification texts live in this key below the server's root, one value per
// text named "MRU" and two digits, the newest first.
inline constexpr std::string_view RecentTextsKey = "Common\\ISData";
// At most this many texts are kept.
inline constexpr std::size_t MaxRecentTexts = 21;

// The stored texts in the registry's order, each cut to the identification's length; none when the
// key is missing.
std::vector<std::string> LoadRecentTexts();
// Puts a new text at the top, dropping the oldest when the list is full; a text already in the list
// keeps its place.
void AddRecentText(std::vector<std::string>& texts, const std::string& text);
// Writes the list as "MRU00", "MRU01" ... (creating the key); values beyond the list stay.
void SaveRecentTexts(const std::vector<std::string>& texts);

// A key typed into the name box: letters become upper case; letters, digits, "_" and Backspace pass;
// anything else becomes 0. Returns false for a refused key (the caller beeps).
bool FilterNameKey(int16_t& keyAscii);
// Whether a text set into the name box at once (the touch keypad's number) holds only what the name
// box takes: "A" to "Z", "0" to "9" and "_".
bool IsNameText(std::string_view text);
// Whether a trimmed name may not name a result: an empty name, one beginning with "_" other than the
// proposed default, and the reserved names FR and F1 to F9.
bool IsRefusedName(std::string_view name, std::string_view defaultName);

} // namespace tolvane::report
