/*
 * Tests the placeholder helpers in modStringRes. ReplaceAll does plain text substitution, and
 * ReplacePlaceholders fills %n% markers from a SafeArray by index. ResStringFormat fills the
 * markers of a resource string loaded from a fixture DLL. A marker is replaced only when an array
 * entry with a text form exists for its index. Markers for Missing or Null entries, indexes past
 * the bounds and malformed markers stay as written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextServiceFixture.h"
#include "automation/Error.h"
#include "automation/SafeArray.h"
#include "platform/Locale.h"
#include "support/StringRes.h"

namespace tolvane::test {
namespace {

using namespace modStringRes;

TEST(ReplaceAllTest, ReplacesFromTheLeftWithoutRescanning) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    // The scan resumes after each inserted replacement. So markers held in the replacement, or
    // formed with the text around it, are never replaced again, and an empty search text changes
    // nothing.
    const std::vector<Case> cases = {
        {"a%0%b%0%c", "%0%", "X", "aXbXc"},
        {"%0%", "%0%", "%0%%0%", "%0%%0%"}, // the replacement holds the marker
        {"%0%%0%", "%0%", "%", "%%"},       // markers side by side
        {"x%%0%%y", "%0%", "0", "x%0%y"},   // the result forms a marker again
        {"aaa", "aa", "b", "ba"},           // overlapping occurrences: resumes after the first
        {"abcABC", "abc", "x", "xABC"},     // case-sensitive
        {"no marker", "%1%", "X", "no marker"},
        {"", "%1%", "X", ""},
        {"text", "", "X", "text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected) << c.text;
    }
}

TEST(ReplacePlaceholdersTest, EachIndexOfTheArrayReplacesItsMarker) {
    const SafeArray values =
        SafeArray::FromValues({"A", "B", Variant::Missing(), Variant::Null(), int32_t{7}});
    struct Case {
        std::string text, expected;
    };
    // Index n matches the marker %n% exactly, so "%01%" and "% 1%" are not markers. Missing and
    // Null entries, and indexes past the upper bound, leave their marker in place; the integer 7
    // is written as "7".
    const std::vector<Case> cases = {
        {"Value %1% of %0%", "Value B of A"},
        {"%0%%0%", "AA"},
        {"kept %2%", "kept %2%"}, // omitted value
        {"Null %3%", "Null %3%"}, // no text form
        {"%4% items", "7 items"},
        {"%5% beyond", "%5% beyond"}, // past the upper bound
        {"%01% and % 1%", "%01% and % 1%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplacePlaceholders(c.text, values), c.expected) << c.text;
    }
}

TEST(ReplacePlaceholdersTest, BoundsComeFromTheArray) {
    // With a lower bound of 1 the first value fills %1%, so %0% has no entry. An empty array and a
    // two-dimensional array fill nothing at all.
    EXPECT_EQ(ReplacePlaceholders("%0% %1% %2%", SafeArray::FromValues({"x", "y"}, 1)), "%0% x y");
    EXPECT_EQ(ReplacePlaceholders("%0% stays", SafeArray()), "%0% stays");
    SafeArray table(VarType::Variant, {{0, 2}, {0, 2}});
    EXPECT_EQ(ReplacePlaceholders("%0% stays", table), "%0% stays");
}

TEST(ReplacePlaceholdersTest, NumbersAreWrittenInTheLocale) {
    const SafeArray values = SafeArray::FromValues({2.5});
    platform::ScopedLocale german(platform::LocaleForLcid(1031));
    // Numbers take the current locale's decimal separator, here a comma.
    EXPECT_EQ(ReplacePlaceholders("%0% mm", values), "2,5 mm");
}

TEST_F(TextServiceTest, FormatFillsUpToTenMarkers) {
    // The fixture DLL is copied into mExe before StartTexts, so the resource strings below can be
    // loaded.
    CopyInto(FixtureDll("PIG120000.DLL"), mExe / "PIG120000.DLL");
    StartTexts(-1);
    EXPECT_EQ(ResStringFormat(120001, {"A", "B"}), "Value B of A");
    EXPECT_EQ(ResStringFormat(120001, {Variant::Missing(), "B"}), "Value B of %0%");
    EXPECT_EQ(ResStringFormat(120001), "Value %1% of %0%");
    EXPECT_EQ(ResStringFormat(120002, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}),
              "0|1|2|3|4|5|6|7|8|9");
    // Resource 120002 holds the ten markers %0% to %9%. Markers with no value or a Missing value
    // stay as they are.
    EXPECT_EQ(ResStringFormat(120002, {"a", Variant::Missing(), "c"}), "a|%1%|c|%3%|%4%|%5%|%6%|%7%|%8%|%9%");
    const std::vector<Variant> eleven(11, Variant("x"));
    // Eleven values raise WrongArgumentCount instead of being ignored beyond the tenth.
    try {
        ResStringFormat(120002, eleven);
        FAIL() << "eleven values were taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::WrongArgumentCount);
    }
}

} // namespace
} // namespace tolvane::test
