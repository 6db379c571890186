/*
 * Tests the conversion of doubles to invariant number text and of typed locale text into that
 * form. NumberText writes at most 15 significant digits, drops the leading zero before the point,
 * and uses the exponent form outside a range. HostValueText already uses the exponent below 1E-4,
 * and NumberTextFromInput reads text in the current locale. The helpers reparse each text with
 * strtod and compare it with the value rounded to 15 digits through printf. A seeded random run
 * checks the form, the digit count, the read-back and a stable second conversion for many values.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "platform/Locale.h"
#include "support/NumberText.h"

namespace tolvane::test {
namespace {

// The invariant reading of a number text, as the host reads it.
double ParseInvariant(const std::string& text) {
    // The check on the end pointer turns any trailing character that strtod did not read into a
    // failure.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << text;
    return value;
}

double RoundedTo15Digits(double value) {
    char buffer[40];
    // "%.14e" prints one digit before the point and 14 after it, which is 15 significant digits.
    // Reading that back gives the double nearest to the value rounded to 15 digits; for example
    // 1.0/3 prints as 3.33333333333333e-01.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return std::strtod(buffer, nullptr);
}

int SignificantDigits(const std::string& text) {
    // Only the mantissa before "E" counts, and leading zeros are skipped. So ".000000000000001"
    // has one significant digit, "100" has three, and "0" counts as one.
    const std::string mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (const char c : mantissa) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? 1 : static_cast<int>(digits.size() - first);
}

// Plain: "0", integers without leading zeros, fractions without the leading "0" and trailing zeros.
// Exponent form: one digit before the point, "E", sign, at least two digits.
const std::regex
    NumberTextForm(R"(-?(0|[1-9][0-9]*(\.[0-9]*[1-9])?|\.[0-9]*[1-9]|[1-9](\.[0-9]*[1-9])?E[+-][0-9]{2,3}))");

TEST(NumberTextTest, WritesTheInvariantForm) {
    // Worked cases: 0.1 + 0.2 shows ".3" after rounding to 15 digits, and 9999999999999999 rounds
    // up to "1E+16". 1e-15 stays plain while 1e-16 takes the exponent, and negative zero prints
    // "0". 9.99999999999999999e-16 rounds to 1E-15 and so is written plainly.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.05, ".05"},
        {-0.5, "-.5"},
        {2.5, "2.5"},
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {-1, "-1"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {-2.0 / 3, "-.666666666666667"},
        {123456789.123456789, "123456789.123457"},
        {999999999999999, "999999999999999"},
        {100000000000000, "100000000000000"},
        {9999999999999999, "1E+16"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {-2.5e-20, "-2.5E-20"},
        {1.5e300, "1.5E+300"},
        {0.00001, ".00001"},
        {1e-15, ".000000000000001"},
        {1.25e-15, ".00000000000000125"},
        {9.99999999999999999e-16, ".000000000000001"},
        {1e-16, "1E-16"},
        {DBL_MAX, "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(NumberText(value), expected) << value;
    }
}

// The host's own values switch to the exponent form below 1E-4, after rounding to 15 digits.
TEST(NumberTextTest, HostValuesUseTheExponentBelowOneTenThousandth) {
    // Unlike NumberText, 0.00001 becomes "1E-05" here, with an exponent of at least two digits.
    // 0.0000999999999999999999 rounds to .0001 first and so stays plain.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.5, ".5"},
        {-0.25, "-.25"},
        {10.5, "10.5"},
        {0, "0"},
        {0.0001, ".0001"},
        {-0.00012, "-.00012"},
        {0.00001, "1E-05"},
        {-0.000025, "-2.5E-05"},
        {0.0000999999999999999999, ".0001"},
        {1e-300, "1E-300"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1.0 / 3, ".333333333333333"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(HostValueText(value), expected) << value;
        // Whatever the form, the text must read back to the value rounded to 15 digits.
        EXPECT_EQ(ParseInvariant(expected), RoundedTo15Digits(value)) << expected;
    }
    // NaN raises an Error here as well, rather than giving a text.
    EXPECT_THROW(HostValueText(std::numeric_limits<double>::quiet_NaN()), Error);
}

TEST(NumberTextTest, NonFiniteValuesRaiseOverflow) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // Each non-finite value must raise an Error carrying Overflow; returning any text counts
        // as a failure.
        try {
            NumberText(value);
            ADD_FAILURE() << value << " gave a text";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::Overflow);
        }
    }
}

TEST(NumberTextTest, RandomDoublesReadBackRoundedTo15Digits) {
    // The fixed seed makes every run draw the same values, so a failing value shows up again on
    // the next run.
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> decades(-25.0, 25.0);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern that is a finite number.
        const uint64_t bits = random();
        double any;
        // memcpy reinterprets the 64 random bits as a double; bit patterns that are infinite or
        // NaN are skipped below.
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) {
            values.push_back(any);
        }
        // Typical magnitudes, and short decimals as operators type them.
        const double sign = (random() & 1) ? -1.0 : 1.0;
        values.push_back(sign * std::pow(10.0, decades(random)));
        const int digits = digitCount(random);
        // A random integer below 1E17, divided by a power of ten from 1 to 17, gives decimals of
        // up to 17 digits, such as 12345 / 10^3 = 12.345.
        const double scaled = static_cast<double>(random() % 100000000000000000ull) / std::pow(10.0, digits);
        values.push_back(sign * scaled);
    }
    for (const double value : values) {
        const std::string text = NumberText(value);
        // There are four checks per value. The text must match NumberTextForm and hold at most 15
        // significant digits. It must read back as the value rounded to 15 digits, and converting
        // that read value again must give the same text.
        ASSERT_TRUE(std::regex_match(text, NumberTextForm)) << text << " for " << value;
        ASSERT_LE(SignificantDigits(text), 15) << text;
        const double read = ParseInvariant(text);
        ASSERT_EQ(read, RoundedTo15Digits(value)) << text;
        ASSERT_EQ(NumberText(read), text) << value;
    }
}

// With a mantissa near 1 the text, rounded to 15 digits, lies up to 5E-15 of the value away from it,
// and reading it back rounds once more to the nearest Double: together more than 5E-15, at any
// exponent. The text is still the value's 15 digits, and it reads back to the same text.
TEST(NumberTextTest, AMantissaNearOneKeepsItsFifteenDigitsAtAnyExponent) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1.003365014441295e-264, "1.0033650144413E-264"},
        {1000.056842257975, "1000.05684225797"},
        {-1.006406722736255e-19, "-1.00640672273626E-19"},
    };
    for (const auto& [value, expected] : cases) {
        const std::string text = NumberText(value);
        EXPECT_EQ(text, expected) << value;
        EXPECT_EQ(ParseInvariant(text), RoundedTo15Digits(value)) << text;
        EXPECT_EQ(NumberText(ParseInvariant(text)), text) << text;
    }
}

TEST(NumberTextTest, InputIsReadInTheLocale) {
    struct Case {
        uint32_t lcid;
        std::string typed, expected;
    };
    // Input uses the locale's separators, and group separators are dropped: "-1.234,5" under a
    // comma locale, "1,234.5" under a point locale. Blanks around the number are ignored. The
    // result is written as NumberText writes it, so "-0" gives "0" and "2.50000" gives "2.5".
    const std::vector<Case> cases = {
        {1031, "0,05", ".05"},   {1031, "-1.234,5", "-1234.5"},
        {1031, " 2,50 ", "2.5"}, {1036, "-0,5", "-.5"},
        {1033, "0.05", ".05"},   {1033, "1,234.5", "1234.5"},
        {1033, "100", "100"},    {1033, "-0", "0"},
        {1033, "1E20", "1E+20"}, {1033, "2.50000", "2.5"},
    };
    for (const auto& c : cases) {
        platform::ScopedLocale locale(platform::LocaleForLcid(c.lcid));
        EXPECT_EQ(NumberTextFromInput(c.typed), c.expected) << c.lcid << " " << c.typed;
    }
}

TEST(NumberTextTest, InputThatIsNoNumberRaisesTypeMismatch) {
    platform::ScopedLocale locale(platform::LocaleForLcid(1033));
    // Under a point locale, empty text, letters, two points, trailing letters and a lone sign all
    // fail with TypeMismatch instead of giving a partial number.
    for (const std::string typed : {"", "abc", "1.2.3", "1,5x", "-"}) {
        try {
            NumberTextFromInput(typed);
            ADD_FAILURE() << '"' << typed << "\" gave a text";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), err::TypeMismatch) << typed;
        }
    }
}

} // namespace
} // namespace tolvane::test
