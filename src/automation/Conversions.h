#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "automation/Variant.h"

namespace tolvane {

// The automation runtime's conversion rules, used everywhere in the server. Numbers in strings are read
// and written in the current locale (platform::CurrentLocale) except by Val. Null raises error 94,
// a value that cannot be converted error 13, a value out of range error 6.

bool CBool(const Variant& v);
// Banker's rounding (0.5 and 2.5 to 2, 1.5 to 2), 16-bit range.
int16_t CInt(const Variant& v);
// Banker's rounding, 32-bit range.
int32_t CLng(const Variant& v);
double CDbl(const Variant& v);
// Numbers in the locale's form with up to 15 significant digits (0.5, 1E+15, 1E-05); True/False.
std::string CStr(const Variant& v);

// Val: reads the longest number at the start of the text in invariant form ("." decimal point),
// skipping blanks, tabs and line feeds; &H and &O prefixes; 0 when there is none. A number too
// large for a Double raises error 6.
double Val(std::string_view text);

// Locale-aware reading of a whole text as a number (blanks around it and thousands separators allowed);
// nothing when the text is not a number.
std::optional<double> ParseLocaleNumber(std::string_view text);
// Formats a double as CStr does, in the current locale.
std::string FormatNumber(double d);

// Variant comparison: numbers numerically, strings by binary comparison, a number against a text that
// reads as a number numerically (else the number is less). Empty is 0 or "". Null compares as unknown:
// Compare returns nothing and Equal false.
std::optional<int> Compare(const Variant& a, const Variant& b);
bool Equal(const Variant& a, const Variant& b);

// The & operator: both operands as text, Null as "" (Null & Null is Null).
Variant Concat(const Variant& a, const Variant& b);

// Banker's rounding of a double to a whole number (ties to even).
double RoundHalfEven(double d);

} // namespace tolvane
