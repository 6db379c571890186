/*
 * Turns the host's doubles into fixed-decimal text for the values grid and reads the operator's
 * typed text back. FormatValue rounds on a string of decimal digits, not on the double. It prints
 * 15 significant digits of the magnitude, splits them into whole and fraction parts, rounds half
 * away from zero by carrying through the digits, trims the leading zeros and adds the sign and the
 * locale's separator. DecimalsOf picks which decimal setting a DA row uses.
 */
#include "report/ValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "automation/Conversions.h"
#include "platform/Locale.h"

namespace tolvane::report {

namespace {
constexpr int16_t FirstAngleRow = 1;
constexpr int16_t SecondAngleRow = 7;
// More decimals than a double carries only add noise.
constexpr int MaxDecimals = 15;
constexpr int SignificantDigits = 15;
} // namespace

int16_t DecimalsOf(int16_t daRow, int16_t linearPlaces, int16_t angularPlaces) {
    return daRow == FirstAngleRow || daRow == SecondAngleRow ? angularPlaces : linearPlaces;
}

std::string FormatValue(double value, int16_t decimals) {
    // A value the host could not compute has no digits to show.
    if (!std::isfinite(value)) {
        return {};
    }
    // Clamped to 0 to 15, so -2 decimals behaves as 0.
    const std::size_t places = static_cast<std::size_t>(std::clamp<int>(decimals, 0, MaxDecimals));
    // The value's 15 significant digits, rounded half away from zero as the host's reports do.
    char buffer[64];
    // "%.*e" with 14 gives one digit, a point, 14 digits and the exponent, as in
    // "1.25000000000000e+00"; the sign is added back at the end.
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1, std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    // For 0.00123 the exponent is -3, so pointAt is -2: whole is "0" and fraction is "00" followed
    // by the 15 digits. With 3 decimals fraction[3] is '2', so there is no rounding and the result
    // is "0.001".
    const int pointAt = std::atoi(p + 1) + 1; // digits before the decimal point
    std::string whole;
    std::string fraction;
    if (pointAt <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<int>(digits.size())) {
        whole = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    std::string number = whole + fraction;
    // For 1.25 with 1 decimal, fraction[1] is '5', so "12" becomes "13", giving "1.3". For 9.96
    // the carry turns "99" into "00", and the '1' put in front makes "100", giving "10.0".
    for (std::size_t i = number.size(); roundUp && i-- > 0;) {
        if (number[i] == '9') {
            number[i] = '0';
        } else {
            ++number[i];
            break;
        }
        if (i == 0) {
            number.insert(number.begin(), '1');
        }
    }
    std::size_t wholeDigits = number.size() - places;
    // The cap of wholeDigits - 1 keeps at least one digit before the separator.
    const std::size_t zeros = std::min(number.find_first_not_of('0'), wholeDigits - 1);
    number.erase(0, zeros);
    wholeDigits -= zeros;
    // A negative value that rounds to all zeros gets no sign: -0.001 with 2 decimals gives "0.00".
    const bool negative = value < 0 && number.find_first_not_of('0') != std::string::npos;
    return (negative ? "-" : "") + number.substr(0, wholeDigits) +
           platform::CurrentLocale().decimalSeparator + number.substr(wholeDigits);
}

double ReadTypedValue(std::string_view text) {
    // Both an empty text and one that does not parse read as 0.
    return ParseLocaleNumber(text).value_or(0.0);
}

} // namespace tolvane::report
