// Values the host could not compute (NaN) or that overflowed (infinite) in the host's result array: the
// report shows them as empty cells and never sends them back as changed values, neither as a "DV"
// line nor as a number written into the core data, unless the operator enters a number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ReportDialogFixture.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

constexpr double Infinity = std::numeric_limits<double>::infinity();
const double NonFinite[] = {std::numeric_limits<double>::quiet_NaN(), Infinity, -Infinity};

// X's nominal (cell 1, editable) and Y's actual (cell 6, locked) hold the value under test.
constexpr int XRow = 2, YRow = 3, Nominal = 1, Actual = 0;

bool Same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

class NonFiniteValuesTest : public ReportDialogTest {
protected:
    void StartWith(double value) {
        Start(DistanceWorld);
        host->State().coreData.s[XRow][Nominal] = value;
        host->State().coreData.s[YRow][Actual] = value;
    }
    Lines SentValueLines() const {
        Lines values;
        for (const std::string& line : caller->sent)
            if (line.rfind("DV ", 0) == 0)
                values.push_back(line);
        return values;
    }
};

TEST_F(NonFiniteValuesTest, AreShownEmptyAndLeavingTheirCellsChangesNothing) {
    for (const double value : NonFinite) {
        SCOPED_TRACE(value);
        StartWith(value);
        Script()
            .Do("shown", Look([](forms::Form& f) {
                    EXPECT_EQ(Box(f, "txtData", 1).Text(), "");
                    EXPECT_EQ(Box(f, "txtData", 6).Text(), "");
                    EXPECT_EQ(Box(f, "txtData", 7).Text(), "20.000");
                }))
            .Focus("txtData(1)")
            .Press("Tab")
            .Focus("txtData(6)")
            .Press("Tab")
            .Click("cmdOK");
        EXPECT_EQ(Invoke(), 1);
        EXPECT_EQ(lines, Lines{"RP #ANPMDO:X,Y"});
        EXPECT_EQ(SentValueLines(), Lines{});
        EXPECT_TRUE(Same(CoreValue(XRow, Nominal), value));
        EXPECT_TRUE(Same(CoreValue(YRow, Actual), value));
        EXPECT_TRUE(messages.empty());
    }
}

// On a touch screen the keypad opens on the empty cell: Cancel, or Enter on an empty display, enters
// nothing; a typed number replaces the value.
TEST_F(NonFiniteValuesTest, TheKeypadChangesTheCellOnlyWithANumberEntered) {
    const struct {
        const char* what;
        std::vector<const char*> keys;
        Lines returned;
        double nominal; // NaN: the host's value is kept
    } cases[] = {
        {"Cancel", {"cmdCancel"}, {"RP #ANPMDO:X,Y"}, std::nan("")},
        {"Enter alone", {"cmdEnter"}, {"RP #ANPMDO:X,Y"}, std::nan("")},
        {"a lone zero, which the keypad drops", {"cmdZero", "cmdEnter"}, {"RP #ANPMDO:X,Y"}, std::nan("")},
        {"zero with a decimal point",
         {"cmdZero", "cmdPeriod", "cmdEnter"},
         {"DV 2,1,0", "RP #ANPMDO:X,Y"},
         0},
        {"a number", {"cmdFive", "cmdEnter"}, {"DV 2,1,5", "RP #ANPMDO:X,Y"}, 5},
    };
    for (const double value : NonFinite) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(value) + ": " + c.what);
            StartWith(value);
            auto script = Script();
            script.Click("txtData(1)");
            for (const char* key : c.keys)
                script.Click(std::string("FormKeypad.") + key);
            script.Click("cmdOK");
            EXPECT_EQ(Invoke(5009, true), 1);
            EXPECT_EQ(lines, c.returned);
            EXPECT_TRUE(Same(CoreValue(XRow, Nominal), std::isnan(c.nominal) ? value : c.nominal));
        }
    }
}

TEST_F(NonFiniteValuesTest, ANumberTypedIntoTheEmptyCellIsSentBack) {
    for (const double value : NonFinite) {
        SCOPED_TRACE(value);
        StartWith(value);
        Script().Type("txtData(1)", "12.5").Press("Tab").Click("cmdOK");
        EXPECT_EQ(Invoke(), 1);
        EXPECT_EQ(lines, (Lines{"DV 2,1,12.5", "RP #ANPMDO:X,Y"}));
        EXPECT_EQ(CoreValue(XRow, Nominal), 12.5);
    }
}

} // namespace
} // namespace tolvane::test
