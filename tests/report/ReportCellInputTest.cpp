// Bad operator input in the inspection report's value cells: letters, several decimal separators,
// pasted text, very long text and numbers beyond a Double. A cell reads a text that is not a number
// as 0; a number beyond a Double is refused with a message and leaves the core data as it was; no
// line carries anything but a number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportDialogFixture.h"
#include "automation/Error.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

// How the entry reaches the cell: typed key by key through the numeric filter, or pasted, which the
// edit control takes whole (no key reaches the filter): the cell takes the focus and the text
// replaces its selection.
enum class Entry { Typed, Pasted };

struct Case {
    const char* what;
    Entry entry;
    std::string text;
    const char* nominal; // the value line's number; nullptr: refused, the nominal stays 10
};

const Case Cases[] = {
    {"letters typed among digits", Entry::Typed, "1a2b", "12"},
    {"several decimal points typed", Entry::Typed, "1.2.3", "1.23"},
    {"a decimal comma typed in an English locale", Entry::Typed, "1,5", "15"},
    {"an exponent typed", Entry::Typed, "2e400", "2400"},
    {"400 digits typed: beyond a Double", Entry::Typed, std::string(400, '9'), nullptr},
    {"letters pasted: not a number, read as 0", Entry::Pasted, "abc", "0"},
    {"several decimal points pasted", Entry::Pasted, "1.2.3", "0"},
    {"1e400 pasted", Entry::Pasted, "1e400", nullptr},
    {"-1e400 pasted", Entry::Pasted, "-1e400", nullptr},
    {"a very long number pasted", Entry::Pasted, std::string(20000, '7'), nullptr},
    {"a number with thousands separators pasted", Entry::Pasted, "1,234.5", "1234.5"},
};

TEST_F(ReportDialogTest, ACellSendsANumberOrRefusesTheEntry) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Start(DistanceWorld);
        auto script = Script();
        if (c.entry == Entry::Typed) {
            script.Focus("txtData(1)").Type("txtData(1)", "\b\b\b\b\b\b" + c.text);
        } else {
            script.Focus("txtData(1)").Do("paste", Look([text = c.text](forms::Form& f) {
                                              Box(f, "txtData", 1).SetSelText(text);
                                          }));
        }
        script.Press("Tab");
        if (!c.nominal) {
            script.Click("cmdButton(1)");
        }
        script.Click("cmdOK");
        EXPECT_EQ(Invoke(), 1);
        ExpectEveryStepPlayed();
        if (c.nominal) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(lines, (Lines{"DV 2,1," + std::string(c.nominal), "RP #ANPMDO:X,Y"}));
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, StandardErrorText(err::Overflow));
            EXPECT_EQ(lines, Lines{"RP #ANPMDO:X,Y"});
            EXPECT_EQ(CoreValue(2, 1), 10);
        }
        // Whatever was entered, only numbers went to the host.
        for (const std::string& line : caller->sent) {
            EXPECT_EQ(line.find_first_not_of("DTFMV 0123456789.,-#ANPOXY:"), std::string::npos) << line;
        }
    }
}

} // namespace
} // namespace tolvane::test
