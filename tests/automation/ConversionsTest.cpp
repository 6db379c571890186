/*
 * Checks the automation conversion functions and the Variant comparison and concatenation helpers
 * against fixed tables of inputs and expected results. ErrorOf runs a lambda, and what it reports
 * is compared with err:: constants, so each expected error is checked as a value. Most tests run
 * under the default locale. One test switches to German settings for its own scope, which shows
 * that CStr, CDbl and CInt follow the locale while Val does not. A seeded random round trip ties
 * CStr and CDbl together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "common/ErrorOf.h"
#include "platform/Locale.h"

using namespace tolvane;

namespace {

using test::ErrorOf;

// Built once at namespace scope and only switched on through a ScopedLocale, so the other tests
// keep the default separators.
const platform::LocaleSettings German = platform::LocaleForLcid(1031);

} // namespace

// Exact halves go to the nearest even integer: 2.5 gives 2 and 3.5 gives 4, but 2.5001 gives 3
// because it is not a tie. Negative values mirror this: -2.5 gives -2 and -7.7 gives -8.
TEST(Conversions, IntegerRoundingIsBankers) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
                 {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.7, -8}};
    // CInt and CLng share the rounding rule, so each case checks both; streaming c.in names the
    // failing input.
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(Variant(c.in)), c.out) << c.in;
        EXPECT_EQ(CLng(Variant(c.in)), c.out) << c.in;
    }
    // Strings are parsed first, with surrounding spaces ignored, and then rounded the same way: "
    // 3.5 " gives 4.
    EXPECT_EQ(CInt(Variant("2.5")), 2);
    EXPECT_EQ(CLng(Variant(" 3.5 ")), 4);
}

// The range check happens after rounding: 32767.4 rounds to 32767 and fits, while 32767.5 rounds
// to 32768 and overflows.
TEST(Conversions, OverflowRaisesError6) {
    EXPECT_EQ(CInt(Variant(32767.4)), 32767);
    EXPECT_EQ(CInt(Variant(-32768.0)), -32768);
    EXPECT_EQ(ErrorOf([] { CInt(Variant(32767.5)); }), err::Overflow); // rounds to 32768
    EXPECT_EQ(ErrorOf([] { CInt(Variant(int32_t{40000})); }), err::Overflow);
    EXPECT_EQ(ErrorOf([] { CInt(Variant("-32769")); }), err::Overflow);
    EXPECT_EQ(CLng(Variant(2147483647.0)), 2147483647);
    EXPECT_EQ(ErrorOf([] { CLng(Variant(2147483647.5)); }), err::Overflow);
    // NaN has no integer value, and CLng reports it as an overflow.
    EXPECT_EQ(ErrorOf([] { CLng(Variant(std::nan(""))); }), err::Overflow);
    // 1E400 is beyond the range of a double, so Val raises an overflow instead of returning
    // infinity.
    EXPECT_EQ(ErrorOf([] { Val("1E400"); }), err::Overflow);
}

// Null is told apart from unconvertible values. Each conversion of Null raises InvalidUseOfNull,
// while bad text, Missing and arrays raise TypeMismatch.
TEST(Conversions, NullRaises94AndUnconvertibleRaises13) {
    const Variant null = Variant::Null();
    EXPECT_EQ(ErrorOf([&] { CBool(null); }), err::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([&] { CInt(null); }), err::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([&] { CLng(null); }), err::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([&] { CDbl(null); }), err::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([&] { CStr(null); }), err::InvalidUseOfNull);
    // The empty string fails CDbl even though Val("") gives 0, and "12abc" fails even though Val
    // reads its leading 12.
    for (const Variant& bad : {Variant("abc"), Variant(""), Variant("1.2.3"), Variant("12abc"),
                               Variant::Missing(), Variant(SafeArray::Vector(0, 1))}) {
        EXPECT_EQ(ErrorOf([&] { CDbl(bad); }), err::TypeMismatch) << bad.Describe();
        EXPECT_EQ(ErrorOf([&] { CBool(bad); }), err::TypeMismatch) << bad.Describe();
    }
    // An object reference, here an empty ObjectRef, cannot be turned into text.
    EXPECT_EQ(ErrorOf([] { CStr(Variant(ObjectRef())); }), err::TypeMismatch);
}

// An Empty Variant is False and any nonzero number is True, even 0.001. Text may be True or False
// in any case with spaces trimmed, or numeric text. True becomes -1 as a number and "True" as
// text.
TEST(Conversions, BooleanRules) {
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_TRUE(CBool(Variant(int16_t{-1})));
    EXPECT_TRUE(CBool(Variant(0.001)));
    EXPECT_FALSE(CBool(Variant(int32_t{0})));
    EXPECT_TRUE(CBool(Variant(" true ")));
    EXPECT_FALSE(CBool(Variant("FALSE")));
    EXPECT_TRUE(CBool(Variant("-1")));
    EXPECT_FALSE(CBool(Variant("0")));
    EXPECT_EQ(CInt(Variant(true)), -1);
    EXPECT_EQ(CStr(Variant(true)), "True");
    EXPECT_EQ(CStr(Variant(false)), "False");
    EXPECT_EQ(CDbl(Variant(true)), -1.0);
}

// Doubles print with at most 15 significant digits and no trailing zeros. The 15-digit
// 123456789012345 stays plain but 1e15 switches to exponent form, and 0.00001 gives "1E-05" while
// 0.0001 stays plain. Negative zero prints as "0".
TEST(Conversions, StrFormatsNumbersLikeTheRuntime) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {{0.5, "0.5"},
                 {-0.5, "-0.5"},
                 {2.5, "2.5"},
                 {1e15, "1E+15"},
                 {123456789012345.0, "123456789012345"},
                 {0.0001, "0.0001"},
                 {0.00001, "1E-05"},
                 {-0.0, "0"},
                 {1.0 / 3.0, "0.333333333333333"},
                 {100.0, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(CStr(Variant(c.in)), c.out) << c.in;
    EXPECT_EQ(CStr(Variant(int16_t{-32768})), "-32768");
    // An Empty Variant converts to the empty string.
    EXPECT_EQ(CStr(Variant()), "");
}

// Under German settings the comma is the decimal separator and the period groups thousands for
// CStr, CDbl and CInt. Val always reads the period as the decimal point and stops at the comma, so
// "2,5" gives 2.
TEST(Conversions, LocaleDecidesSeparatorsForCDblAndCStrButNotVal) {
    // Scoped, so the previous locale is restored when the test ends.
    platform::ScopedLocale german(German);
    EXPECT_EQ(CStr(Variant(-1.1)), "-1,1");
    EXPECT_EQ(CDbl(Variant("2,5")), 2.5);
    EXPECT_EQ(CDbl(Variant("1.234,5")), 1234.5); // thousands separator
    EXPECT_EQ(CInt(Variant("2,5")), 2);
    EXPECT_EQ(Val("2,5"), 2.0);
    EXPECT_EQ(Val("2.5"), 2.5);
}

// Val skips blanks among the digits (" 1 2 3" gives 123), stops at the first character that cannot
// continue a number, and gives 0 if it reads none. &H and &O read hex and octal, and "&HFFFF"
// gives -1, so four hex digits are read as a signed 16-bit value. D works as an exponent letter
// ("2D2" is 200), and a bare trailing E is dropped.
TEST(Conversions, ValReadsTheLeadingNumber) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {{"", 0},       {"abc", 0},   {" 1 2 3", 123}, {"-5", -5},    {"3.25 mm", 3.25},
                 {"1e3", 1000}, {"1E", 1},    {".5", 0.5},     {"&HFF", 255}, {"&HFFFF", -1},
                 {"&O17", 15},  {"12,5", 12}, {"-", 0},        {"2D2", 200},  {"\t7\n", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(Val(c.in), c.out) << c.in;
}

// Unlike Val, the whole text must form a number, so "1e" and a lone separator give a false result.
// A space after the sign, a thousands separator and the &H prefix are accepted.
TEST(Conversions, LocaleNumberParsing) {
    EXPECT_EQ(ParseLocaleNumber(" -12.5e1 "), -125.0);
    EXPECT_EQ(ParseLocaleNumber("1,000"), 1000.0);
    EXPECT_EQ(ParseLocaleNumber("- 3"), -3.0);
    EXPECT_FALSE(ParseLocaleNumber("1e"));
    EXPECT_FALSE(ParseLocaleNumber(","));
    EXPECT_FALSE(ParseLocaleNumber("."));
    EXPECT_EQ(ParseLocaleNumber("&H10"), 16.0);
}

// The fixed seed makes the sequence repeatable. Binary exponents from -36 to 36 in steps of 3
// spread the values over small and large magnitudes, which reaches both the plain and the exponent
// forms of CStr.
TEST(Conversions, NumberTextRoundTripsThroughStrAndDbl) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 2000; ++i) {
        // ldexp scales by a power of two: mantissa 0.5 with exponent 4 gives 0.5 * 2^12 = 2048.
        const double d = std::ldexp(mantissa(random), exponent(random) * 3);
        const double back = CDbl(Variant(CStr(Variant(d))));
        // 15 significant digits: within 1e-14 relative.
        EXPECT_NEAR(back, d, std::fabs(d) * 1e-14) << d;
    }
}

// Numbers compare by value across types, and two strings compare by binary code, so "B" sorts
// before "a". A numeric string against a number compares numerically ("10" > 9), and non-numeric
// text sorts after a number. Empty equals both 0 and "". Comparisons with Null give a false
// result, and Null is not even Equal to Null.
TEST(Conversions, ComparisonAndConcatenation) {
    EXPECT_EQ(Compare(Variant(int16_t{2}), Variant(2.0)), 0);
    EXPECT_EQ(Compare(Variant("abc"), Variant("abd")), -1);
    EXPECT_EQ(Compare(Variant("B"), Variant("a")), -1); // binary comparison
    EXPECT_EQ(Compare(Variant("10"), Variant(int32_t{9})), 1);
    EXPECT_EQ(Compare(Variant(int32_t{9}), Variant("x")), -1);
    EXPECT_EQ(Compare(Variant(), Variant(int32_t{0})), 0);
    EXPECT_EQ(Compare(Variant(), Variant("")), 0);
    EXPECT_FALSE(Compare(Variant::Null(), Variant(int32_t{1})));
    EXPECT_FALSE(Equal(Variant::Null(), Variant::Null()));
    EXPECT_TRUE(Equal(Variant(true), Variant(int16_t{-1})));
    // Numbers are turned into text by the CStr rules. Null counts as empty text, and the result is
    // Null only when both sides are Null.
    EXPECT_EQ(Concat(Variant("CYL"), Variant(int32_t{3})).Str(), "CYL3");
    EXPECT_EQ(Concat(Variant::Null(), Variant("x")).Str(), "x");
    EXPECT_TRUE(Concat(Variant::Null(), Variant::Null()).IsNull());
    EXPECT_EQ(Concat(Variant(), Variant(0.05)).Str(), "0.05");
}
