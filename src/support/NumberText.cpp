/*
 * Formats doubles as locale-independent text. It rounds once to 15 significant digits, then
 * chooses plain or exponent notation from the rounded decimal exponent. ToDecimal rounds through
 * printf's %e form, and PlainText and ExponentText lay out the same digit string. Text picks
 * between them by the lowest plain exponent its public caller passes.
 */
#include "support/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace tolvane {

namespace {

constexpr int SignificantDigits = 15;
// Plain notation covers decimal exponents up to 14, and from -15 (typed numbers) or -4 (the host's
// own values) down.
constexpr int LowestPlainExponent = -15;
constexpr int LowestPlainHostExponent = -4;
constexpr int HighestPlainExponent = SignificantDigits - 1;

// The magnitude rounded to 15 significant digits: its digits without trailing zeros and the decimal
// exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double magnitude) {
    char buffer[32];
    // "%.14e" gives one digit, a point, 14 digits and the exponent: 2.5 becomes
    // "2.50000000000000e+00". The buffer also holds a three-digit exponent.
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1, magnitude);
    const std::string text(buffer);
    const auto e = text.find('e');
    Decimal decimal;
    decimal.digits = text.substr(0, 1);
    // Skips the point: for 2.5 the digits are "250000000000000", trimmed below to "25" with
    // exponent 0.
    decimal.digits.append(text, 2, e - 2);
    decimal.exponent = std::atoi(text.c_str() + e + 1);
    // At least one digit always stays.
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

// The text is built by appending: gcc 12 warns falsely about "literal" + std::string at -O3.
std::string PlainText(const Decimal& d) {
    const int integerDigits = d.exponent + 1;
    const auto count = static_cast<int>(d.digits.size());
    std::string text;
    // Below 1: 0.05 has exponent -2, so integerDigits is -1 and the text is "." then "0" then "5".
    if (integerDigits <= 0) {
        text += '.';
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += d.digits;
    } else if (integerDigits >= count) {
        text += d.digits;
        text.append(static_cast<std::size_t>(integerDigits - count), '0');
    } else {
        text.append(d.digits, 0, static_cast<std::size_t>(integerDigits));
        text += '.';
        text.append(d.digits, static_cast<std::size_t>(integerDigits));
    }
    return text;
}

std::string ExponentText(const Decimal& d) {
    std::string text(1, d.digits.front());
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    char exponent[16];
    // The exponent has at least two digits: 1E+20, 2.5E-05.
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    text += exponent;
    return text;
}

std::string Text(double value, int lowestPlainExponent) {
    if (!std::isfinite(value)) {
        Raise(err::Overflow, "NumberText");
    }
    // -0.0 compares equal here too, so it also gives "0" with no sign.
    if (value == 0.0) {
        return "0";
    }
    const Decimal decimal = ToDecimal(std::fabs(value));
    // The test uses the rounded exponent: 999999999999999.9 rounds to 1E+15 and so is written with
    // an exponent.
    const bool plain = decimal.exponent >= lowestPlainExponent && decimal.exponent <= HighestPlainExponent;
    std::string text = value < 0 ? "-" : "";
    text += plain ? PlainText(decimal) : ExponentText(decimal);
    return text;
}

} // namespace

std::string NumberText(double value) {
    return Text(value, LowestPlainExponent);
}

std::string HostValueText(double value) {
    return Text(value, LowestPlainHostExponent);
}

std::string NumberTextFromInput(std::string_view typed) {
    const auto value = ParseLocaleNumber(typed);
    if (!value) {
        Raise(err::TypeMismatch, "NumberText");
    }
    return NumberText(*value);
}

} // namespace tolvane
