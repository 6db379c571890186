#include "support/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace tolvane {

namespace {

constexpr int SignificantDigits = 15;
// Plain notation covers decimal exponents from -15 to 14.
constexpr int LowestPlainExponent = -15;
constexpr int HighestPlainExponent = SignificantDigits - 1;

// The magnitude rounded to 15 significant digits: its digits without trailing zeros and the decimal
// exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double magnitude) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1, magnitude);
    const std::string text(buffer);
    const auto e = text.find('e');
    Decimal decimal;
    decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
    decimal.exponent = std::atoi(text.c_str() + e + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

std::string PlainText(const Decimal& d) {
    const int integerDigits = d.exponent + 1;
    const int count = static_cast<int>(d.digits.size());
    if (integerDigits <= 0) {
        return "." + std::string(static_cast<std::size_t>(-integerDigits), '0') + d.digits;
    }
    if (integerDigits >= count) {
        return d.digits + std::string(static_cast<std::size_t>(integerDigits - count), '0');
    }
    return d.digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
           d.digits.substr(static_cast<std::size_t>(integerDigits));
}

std::string ExponentText(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

} // namespace

std::string NumberText(double value) {
    if (!std::isfinite(value)) {
        Raise(err::Overflow, "NumberText");
    }
    if (value == 0.0) {
        return "0";
    }
    const Decimal decimal = ToDecimal(std::fabs(value));
    const bool plain = decimal.exponent >= LowestPlainExponent && decimal.exponent <= HighestPlainExponent;
    const std::string magnitude = plain ? PlainText(decimal) : ExponentText(decimal);
    return value < 0 ? "-" + magnitude : magnitude;
}

std::string NumberTextFromInput(std::string_view typed) {
    const auto value = ParseLocaleNumber(typed);
    if (!value) {
        Raise(err::TypeMismatch, "NumberText");
    }
    return NumberText(*value);
}

} // namespace tolvane
