/*
 * Tests CommandParser, which splits a line into blank-separated arguments and /NAME or /NAME=value
 * parameters, where quoted text keeps blanks and a slash inside quotes escapes the next character.
 * A table gives, for each line, the result of Parse and the arguments and parameters it left
 * behind, read back through the public counts and 1-based positions, so failing lines also prove
 * what survives a fault. Further tests show that each Parse starts from nothing, that the length
 * limit counts code points rather than bytes, and how names, Variant positions and the true words
 * of ParameterTest are looked up.
 */
#include "agent/CommandParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/Variant.h"

namespace tolvane {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;

// Everything a parse left behind, read back through the public interface.
Entries ParametersOf(const CommandParser& parser) {
    // Positions run from 1 to ParameterCount inclusive; each entry pairs the stored name with its
    // value, in the order Parse stored them.
    Entries entries;
    for (int32_t i = 1; i <= parser.ParameterCount(); ++i) {
        entries.emplace_back(parser.ParameterName(i), parser.Parameter(i));
    }
    return entries;
}

// Same walk as ParametersOf, over the arguments; an empty result means Parse stored no argument.
Strings ArgumentsOf(const CommandParser& parser) {
    Strings arguments;
    for (int32_t i = 1; i <= parser.ArgumentCount(); ++i) {
        arguments.push_back(parser.Argument(i));
    }
    return arguments;
}

// One row of the syntax table: ok is the expected return of Parse, and arguments and parameters
// are what must remain afterwards, whether the line parsed or not.
struct ParseCase {
    const char* what;
    std::string line;
    bool ok;
    Strings arguments;
    Entries parameters;
};

// gtest finds this overload for a failing row and prints its label and line instead of a dump of
// the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.what << ": [" << c.line << "]";
}

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

// All three checks run for every row, so a fault row also pins down exactly which entries stayed,
// not just that Parse returned false.
TEST_P(ParseTable, ResultAndStoredEntries) {
    const ParseCase& c = GetParam();
    CommandParser parser;
    EXPECT_EQ(parser.Parse(c.line), c.ok);
    EXPECT_EQ(ArgumentsOf(parser), c.arguments);
    EXPECT_EQ(ParametersOf(parser), c.parameters);
}

// A token is stored only when it ends properly, at a blank, a slash or the end of the line. So "a
// =" keeps a (the blank ended it) while "ab=c" keeps nothing (the = arrived inside the argument).
// In "/A=1/B=2" the slash ends value 1 and starts name B. Inside quotes a slash takes the next
// character literally, and a lone slash before an ordinary character is dropped, giving ab for
// "a/b". A repeated name fails at once and stops the walk, so b after it is never stored.
const ParseCase kSyntaxCases[] = {
    // Lines that parse.
    {"empty line", "", true, {}, {}},
    {"blanks only", "    ", true, {}, {}},
    {"agent parameters",
     R"(/FILE=C:\temp\a.txt /MEASURE=Lab.Probe)",
     true,
     {},
     {{"FILE", R"(C:\temp\a.txt)"}, {"MEASURE", "Lab.Probe"}}},
    {"value ended by slash", "/A=1/B=2", true, {}, {{"A", "1"}, {"B", "2"}}},
    {"name alone at end", "/A", true, {}, {{"A", ""}}},
    {"name ended by blank", "/A B", true, {"B"}, {{"A", ""}}},
    {"quoted value keeps blank", R"(/A="x y")", true, {}, {{"A", "x y"}}},
    {"quoted argument", R"("x y")", true, {"x y"}, {}},
    {"empty value at end", "/A=", true, {}, {{"A", ""}}},
    {"empty quoted value", R"(/A="")", true, {}, {{"A", ""}}},
    {"empty quoted argument", R"("")", true, {""}, {}},
    {"empty value ended by slash", "/A=/B", true, {}, {{"A", ""}, {"B", ""}}},
    {"empty value ended by blank", "/A= b", true, {"b"}, {{"A", ""}}},
    {"value ended by blank", "/A=1 b", true, {"b"}, {{"A", "1"}}},
    {"argument ended by slash", "ab/C=1", true, {"ab"}, {{"C", "1"}}},
    {"arguments in order", "  a   b c  ", true, {"a", "b", "c"}, {}},
    {"names upper case, values and arguments keep case",
     "/name=MixedCase Arg",
     true,
     {"Arg"},
     {{"NAME", "MixedCase"}}},
    {"tab is an ordinary character", "a\tb /T=\t", true, {"a\tb"}, {{"T", "\t"}}},
    {"quoted text keeps = and blanks", R"(" a=b ")", true, {" a=b "}, {}},
    {"text after closing quote starts a new token", R"("a"b)", true, {"a", "b"}, {}},
    {"escaped quotation mark", R"("a/"b")", true, {R"(a"b)"}, {}},
    {"escaped slash", R"(/P="a//b")", true, {}, {{"P", "a/b"}}},
    {"single slash in quotes is dropped", R"("a/b")", true, {"ab"}, {}},
    {"escaped blank", R"("a/ b")", true, {"a b"}, {}},
    {"only ASCII letters change case", "/na\xC3\xAFve=1", true, {}, {{"NA\xC3\xAFVE", "1"}}},
    {"UTF-8 text kept", "\xE2\x82\xAC /X=\xC3\xA9", true, {"\xE2\x82\xAC"}, {{"X", "\xC3\xA9"}}},

    // Faults: each failing transition and end rule.
    {"= between tokens", "=x", false, {}, {}},
    {"= after blank", "a =", false, {"a"}, {}},
    {"= inside argument stores nothing", "ab=c", false, {}, {}},
    {"quotation mark inside argument", R"(ab"c")", false, {}, {}},
    {"empty name before =", "/=x", false, {}, {}},
    {"slash inside name", "/A/", false, {}, {}},
    {"quotation mark inside name", R"(/A"x")", false, {}, {}},
    {"empty name before blank", "/ A", false, {}, {}},
    {"= right after =", "/A==1", false, {}, {}},
    {"quotation mark after value", R"(/A=x")", false, {}, {}},
    {"= inside value", "/A=1=2", false, {}, {}},
    {"trailing slash alone", "/", false, {}, {}},
    {"trailing slash after entries", "a /B /", false, {"a"}, {{"B", ""}}},
    {"double slash", "//A", false, {}, {}},
    {"unterminated quoted argument", R"(a "bc)", false, {"a"}, {}},
    {"unterminated quoted value", R"(/A=1 /B="x)", false, {}, {{"A", "1"}}},
    {"unterminated after escape", R"("ab/)", false, {}, {}},
    {"entries before a fault stay", R"(a /B=1 c "open)", false, {"a", "c"}, {{"B", "1"}}},

    // A name may occur once; the first value stays, whatever the case or the form of the repeat.
    {"repeated name", "/A=1 /A=2", false, {}, {{"A", "1"}}},
    {"repeated name in other case", "/a=1 /A=2", false, {}, {{"A", "1"}}},
    {"repeated bare name", "/A /a", false, {}, {{"A", ""}}},
    {"repeated name with quoted value", R"(/A=1 /a="2")", false, {}, {{"A", "1"}}},
    {"repeated name with empty value", "/A=1/A=", false, {}, {{"A", "1"}}},
    {"repeated name stops the walk", "/A=1 /A=2 b", false, {}, {{"A", "1"}}},
};

// Each row of kSyntaxCases becomes its own test, named by gtest through PrintTo.
INSTANTIATE_TEST_SUITE_P(CommandParser, ParseTable, ::testing::ValuesIn(kSyntaxCases));

// A parser is reused across lines here, to show that no name, argument or parameter carries over
// from one Parse to the next.
TEST(CommandParserParse, EachParseStartsEmpty) {
    CommandParser parser;
    ASSERT_TRUE(parser.Parse("a b /X=1 /Y"));
    ASSERT_EQ(parser.ArgumentCount(), 2);
    ASSERT_EQ(parser.ParameterCount(), 2);

    // The names of the first line must not count as repeats in the second.
    EXPECT_TRUE(parser.Parse("/x=2"));
    // Both arguments of the first line are gone, and Y no longer exists, though only X was given
    // again.
    EXPECT_EQ(ArgumentsOf(parser), Strings{});
    EXPECT_EQ(ParametersOf(parser), (Entries{{"X", "2"}}));
    EXPECT_FALSE(parser.ParameterExists("Y"));

    // A failing parse clears too: "=" fails on its first character and leaves no parameter, not
    // even X from the previous line.
    EXPECT_FALSE(parser.Parse("="));
    EXPECT_EQ(parser.ParameterCount(), 0);
    EXPECT_FALSE(parser.ParameterExists("X"));
}

// The limit counts characters, not bytes.
TEST(CommandParserLimit, LineLengthCountsCodePoints) {
    // Each well-formed UTF-8 sequence counts as one. Every byte that cannot be part of one counts
    // alone: a stray continuation byte, a lead byte with too few followers, and a lead byte above
    // the Unicode range. So "\xE2\x82" is 2, and "\xF5\x80\x80\x80" is 4, its three continuation
    // bytes each counting once.
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},         // two-byte sequence
        {"\xE2\x82\xAC", 1},     // three-byte sequence
        {"\xF0\x9F\x98\x80", 1}, // four-byte sequence
        {"a\xC3\xA9z", 3},       // mixed
        {"\x80", 1},             // stray continuation byte
        {"\x80\x80\x80", 3},     // stray continuation bytes each count
        {"\xC3", 1},             // lead byte at the end
        {"\xC3"
         "A",
         2},                     // lead byte without continuation
        {"\xE2\x82", 2},         // truncated sequence: lead and stray byte
        {"\xFF\xFE", 2},         // bytes that never start a sequence
        {"\xF5\x80\x80\x80", 4}, // lead byte beyond U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(CommandParser::LineLength(c.text), c.length);
    }
}

// Each row first parses "/OLD=1 old" so that a refused line shows it also wiped the entries of the
// previous line. A line of MaxLineLength two-byte characters is twice as many bytes yet passes,
// because only characters count. MaxLineLength-1 ASCII letters plus one two-byte character is
// exactly MaxLineLength characters and passes; one more ASCII letter in front makes it fail.
TEST(CommandParserLimit, LongestLineParsesOneCharacterMoreFails) {
    const std::string twoByte = "\xC3\xA9";
    const struct {
        const char* what;
        std::string line;
        bool ok;
        int32_t arguments;
    } cases[] = {
        {"32767 ASCII", std::string(CommandParser::MaxLineLength, 'a'), true, 1},
        {"32768 ASCII", std::string(CommandParser::MaxLineLength + 1, 'a'), false, 0},
        {"32767 blanks", std::string(CommandParser::MaxLineLength, ' '), true, 0},
        {"32768 blanks", std::string(CommandParser::MaxLineLength + 1, ' '), false, 0},
        {"32767 two-byte characters",
         [&] {
             std::string s;
             for (std::size_t i = 0; i < CommandParser::MaxLineLength; ++i) {
                 s += twoByte;
             }
             return s;
         }(),
         true, 1},
        {"32766 ASCII and one two-byte character",
         std::string(CommandParser::MaxLineLength - 1, 'a') + twoByte, true, 1},
        {"32767 ASCII and one two-byte character", std::string(CommandParser::MaxLineLength, 'a') + twoByte,
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommandParser parser;
        ASSERT_TRUE(parser.Parse("/OLD=1 old"));
        EXPECT_EQ(parser.Parse(c.line), c.ok);
        EXPECT_EQ(parser.ArgumentCount(), c.arguments);
        EXPECT_EQ(parser.ParameterCount(), 0) << "a refused line leaves nothing of the previous one";
    }

    CommandParser parser;
    // "/V=" is three characters, so the value fills the line to exactly MaxLineLength and must
    // come back whole.
    const std::string longest = "/V=" + std::string(CommandParser::MaxLineLength - 3, 'x');
    ASSERT_TRUE(parser.Parse(longest));
    EXPECT_EQ(parser.Parameter("V").size(), CommandParser::MaxLineLength - 3);
}

// Lookups by name ignore case; numbers are 1-based positions in the order of insertion.
TEST(CommandParserLookup, ParameterByNameAndPosition) {
    // A text key is a name, compared without regard to case, even when it reads "1". A numeric key
    // is a 1-based position, rounded half to even, so 2.5 is 2 and 0.4 is 0, which matches
    // nothing. Booleans give no position, since True is -1; neither do values beyond Long, NaN,
    // Empty, Null or Missing. Parameter returns "" both for an empty value and for a missing one,
    // so only ParameterExists separates /Empty from an unknown name.
    CommandParser parser;
    ASSERT_TRUE(parser.Parse(R"(/File=C:\a.txt arg /Measure=Lab.Probe /Empty /Q="q 1")"));

    const struct {
        const char* what;
        Variant key;
        std::string value;
        bool exists;
    } cases[] = {
        {"lower case name", Variant("file"), R"(C:\a.txt)", true},
        {"upper case name", Variant("FILE"), R"(C:\a.txt)", true},
        {"mixed case name", Variant("mEaSuRe"), "Lab.Probe", true},
        {"empty value exists", Variant("empty"), "", true},
        {"quoted value", Variant("q"), "q 1", true},
        {"unknown name", Variant("nope"), "", false},
        {"name with blank", Variant("FILE "), "", false},
        {"empty name", Variant(""), "", false},
        {"number as text is a name", Variant("1"), "", false},
        {"Long 1", Variant(int32_t{1}), R"(C:\a.txt)", true},
        {"Integer 2", Variant(int16_t{2}), "Lab.Probe", true},
        {"Long 3", Variant(int32_t{3}), "", true},
        {"Long 4", Variant(int32_t{4}), "q 1", true},
        {"past the count", Variant(int32_t{5}), "", false},
        {"position 0", Variant(int32_t{0}), "", false},
        {"negative position", Variant(int32_t{-1}), "", false},
        {"Double 1.0", Variant(1.0), R"(C:\a.txt)", true},
        {"Double 2.5 rounds to even", Variant(2.5), "Lab.Probe", true},
        {"Double 0.4 rounds to 0", Variant(0.4), "", false},
        {"Double beyond Long", Variant(1e12), "", false},
        {"NaN", Variant(std::numeric_limits<double>::quiet_NaN()), "", false},
        {"Boolean True is -1", Variant(true), "", false},
        {"Empty", Variant(), "", false},
        {"Null", Variant::Null(), "", false},
        {"missing argument", Variant::Missing(), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parser.Parameter(c.key), c.value);
        EXPECT_EQ(parser.ParameterExists(c.key), c.exists);
    }
}

// The const char*, std::string, string_view and integer overloads must agree with the Variant
// lookup. ParameterName returns the stored upper-case name, and "" for 0 or past the count.
TEST(CommandParserLookup, ConvenienceOverloadsMatchVariantLookup) {
    CommandParser parser;
    ASSERT_TRUE(parser.Parse("/FILE=f.txt /MEASURE=m"));
    const std::string name = "measure";
    const std::string_view view = "File";

    EXPECT_EQ(parser.Parameter("file"), "f.txt");
    EXPECT_EQ(parser.Parameter(name), "m");
    EXPECT_EQ(parser.Parameter(view), "f.txt");
    EXPECT_EQ(parser.Parameter(1), "f.txt");
    EXPECT_EQ(parser.Parameter(2), "m");
    EXPECT_EQ(parser.Parameter(3), "");
    EXPECT_TRUE(parser.ParameterExists(name));
    EXPECT_TRUE(parser.ParameterExists(2));
    EXPECT_FALSE(parser.ParameterExists("other"));
    EXPECT_FALSE(parser.ParameterExists(0));
    EXPECT_EQ(parser.ParameterName(1), "FILE");
    EXPECT_EQ(parser.ParameterName(2), "MEASURE");
    EXPECT_EQ(parser.ParameterName(3), "");
    EXPECT_EQ(parser.ParameterName(0), "");
}

// Arguments have no names, so the text "1" finds nothing; numbers follow the parameter rules, and
// 1.5 rounds half to even to 2.
TEST(CommandParserLookup, ArgumentByPosition) {
    CommandParser parser;
    ASSERT_TRUE(parser.Parse(R"(first /X=1 "second arg")"));
    ASSERT_EQ(parser.ArgumentCount(), 2);

    const struct {
        const char* what;
        Variant position;
        std::string argument;
    } cases[] = {
        {"Long 1", Variant(int32_t{1}), "first"},
        {"Integer 2", Variant(int16_t{2}), "second arg"},
        {"Double 1.5 rounds to 2", Variant(1.5), "second arg"},
        {"third of two", Variant(int32_t{3}), ""},
        {"position 0", Variant(int32_t{0}), ""},
        {"negative", Variant(int32_t{-2}), ""},
        {"text is no position", Variant("1"), ""},
        {"Empty", Variant(), ""},
        {"Double beyond Long", Variant(-1e300), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parser.Argument(c.position), c.argument);
    }
    EXPECT_EQ(parser.Argument(1), "first");
    EXPECT_EQ(parser.Argument(3), "");
}

// Only the whole value counts, in any case: yes, y, t, true and 1 are true. Anything else is
// false, including values with a blank, -1, 11, a prefix such as ye, or a value that keeps its
// quotation marks.
TEST(CommandParserLookup, ParameterTestAcceptsTheFiveTrueWordsInAnyCase) {
    const struct {
        std::string value;
        bool expected;
    } cases[] = {
        {"yes", true}, {"YES", true},    {"Yes", true},  {"Y", true},        {"y", true},   {"t", true},
        {"T", true},   {"TRUE", true},   {"tRuE", true}, {"1", true},        {"0", false},  {"NO", false},
        {"n", false},  {"false", false}, {"", false},    {"yes ", false},    {" 1", false}, {"true1", false},
        {"-1", false}, {"11", false},    {"ye", false},  {"\"yes\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CommandParser parser;
        // Every quotation mark and slash gets a slash in front, so the value survives inside
        // quotes exactly; "yes" with its quotes becomes /"yes/". The assertion below checks that
        // round trip before ParameterTest is judged.
        std::string quoted;
        for (char ch : c.value) {
            if (ch == '"' || ch == '/') {
                quoted += '/';
            }
            quoted += ch;
        }
        ASSERT_TRUE(parser.Parse("/Flag=\"" + quoted + "\""));
        ASSERT_EQ(parser.Parameter("FLAG"), c.value);
        EXPECT_EQ(parser.ParameterTest("flag"), c.expected);
        EXPECT_EQ(parser.ParameterTest(Variant("FLAG")), c.expected);
        EXPECT_EQ(parser.ParameterTest(1), c.expected);
    }

    // A missing name, a position past the count and an Empty key all test false.
    CommandParser parser;
    ASSERT_TRUE(parser.Parse("/ON=yes"));
    EXPECT_FALSE(parser.ParameterTest("OFF"));
    EXPECT_FALSE(parser.ParameterTest(2));
    EXPECT_FALSE(parser.ParameterTest(Variant()));
}

} // namespace
} // namespace tolvane
