#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// A number as command lines carry it, whatever the locale: at most 15 significant digits, "." as
// decimal separator, "-" for negative values, no blanks, no thousands separators, no "0" before the
// point below 1 and no trailing zeros: 2.5, 100, .05, -.5, 0.
// Magnitudes from 1E+15 up and below 1E-15 (after rounding to 15 digits) are written with an
// exponent: the mantissa by the same rules with one digit before the point, "E", the exponent's sign
// and at least two digits: 1E+20, -2.5E-20, 1.23456789012345E+300.
// Raises error 6 for an infinite value or NaN.
std::string NumberText(double value);

// A value of the host's result array as the host itself writes it: the same form, except that
// magnitudes below 1E-4 (after rounding) are written with an exponent as well: .0001, 1E-05.
// Raises error 6 for an infinite value or NaN.
std::string HostValueText(double value);

// The operator's text read with the locale's rules (ParseLocaleNumber), written as NumberText.
// Raises error 13 when the text is not a number.
std::string NumberTextFromInput(std::string_view typed);

} // namespace tolvane
