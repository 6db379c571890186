/*
 * Checks three host-value helpers against fixed tables: the decimal separator under several
 * process locales, the rewriting of locale decimal text into point form, and the conversion of any
 * Variant to a Boolean. Each locale case sets its own ScopedLocale inside the loop body, so no
 * case depends on the locale of the one before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/SafeArray.h"
#include "platform/Locale.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using namespace modUtilities;

TEST(HostValuesTest, DecimalSeparatorFollowsTheLocale) {
    const std::vector<std::pair<uint32_t, char>> cases = {{1033, '.'}, {2057, '.'}, {1031, ','}, {1036, ','}};
    for (const auto& [lcid, separator] : cases) {
        // The locale object lives only for this iteration, so each expected separator is checked
        // under exactly the locale named in its pair.
        platform::ScopedLocale locale(platform::LocaleForLcid(lcid));
        EXPECT_EQ(DecimalSeparator(), separator) << lcid;
    }
}

TEST(HostValuesTest, ToHostDecimalReplacesTheFirstLocaleSeparator) {
    struct Case {
        uint32_t lcid;
        std::string text, expected;
    };
    // Only the first locale separator becomes a point, so "1,2,3" under a comma locale gives
    // "1.2,3". Under a point locale a comma is left as it is. Text without a separator, and empty
    // text, come back unchanged.
    const std::vector<Case> cases = {
        {1031, "1,25", "1.25"}, {1031, "1,2,3", "1.2,3"}, {1031, "-,5", "-.5"},
        {1031, "15", "15"},     {1031, "1.25", "1.25"},   {1033, "1,25", "1,25"},
        {1033, "1.25", "1.25"}, {1036, "90,5", "90.5"},   {1033, "", ""},
    };
    for (const auto& c : cases) {
        platform::ScopedLocale locale(platform::LocaleForLcid(c.lcid));
        EXPECT_EQ(ToHostDecimal(c.text), c.expected) << c.lcid << " " << c.text;
    }
}

TEST(HostValuesTest, VariantToBooleanNeverRaises) {
    // Text is true only when it reads as true or as a nonzero number, such as "True" or "1".
    // Unreadable text, empty text, Null, Empty, Missing and an array all give false instead of
    // raising. The nonzero numbers -1 and 2.5 are true, and 0 is false.
    const std::vector<std::pair<Variant, bool>> cases = {
        {Variant::Null(), false},     {Variant(), false},      {Variant::Missing(), false},
        {Variant("abc"), false},      {Variant(""), false},    {Variant("True"), true},
        {Variant("false"), false},    {Variant("1"), true},    {Variant("0"), false},
        {Variant(true), true},        {Variant(false), false}, {Variant(int16_t{-1}), true},
        {Variant(int32_t{0}), false}, {Variant(2.5), true},    {Variant(SafeArray::FromValues({1})), false},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(VariantToBoolean(value), expected) << value.Describe();
    }
}

} // namespace
} // namespace tolvane::test
