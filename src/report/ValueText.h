#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the values grid shows the host's numbers and reads the operator's.
namespace tolvane::report {

// The decimals of a DA row: the angular ones for the angle rows 1 and 7, the linear ones otherwise.
int16_t DecimalsOf(int16_t daRow, int16_t linearPlaces, int16_t angularPlaces);

// The value with exactly `decimals` decimals (at least one digit before the separator, no thousands
// separators) and the locale's decimal separator: 1.5000, -0.2500; 0 decimals keeps the separator: 2.
// Negative decimals count as 0. An infinite value or NaN gives an empty text, so that a cell that
// shows it and is left as it was changes nothing.
std::string FormatValue(double value, int16_t decimals);

// A typed cell: an empty text or one that is not a number reads as 0; otherwise its value in the
// locale's form.
double ReadTypedValue(std::string_view text);

} // namespace tolvane::report
