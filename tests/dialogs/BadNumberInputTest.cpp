// Bad operator input in the relations' numeric boxes: letters, several decimal separators, pasted
// text, very long text and numbers beyond a Double. Every entry ends either in the lines the dialog
// sends for a clean number, or in a refusal the operator sees, with no line that holds the bad number.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogSession.h"
#include "forms/Form.h"
#include "forms/TextBox.h"
#include "platform/Locale.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

// A numeric box of a relation dialog, in a world where OK waits for nothing else once the other
// boxes hold what `prepare` types.
struct NumericBoxCase {
    const char* what;
    std::string_view agent;
    std::vector<sim::Feature> features;
    std::string current;
    std::function<void(forms::OperatorScript&)> prepare;
    const char* box;
    bool asTyped = false;    // the text goes into the line as typed: only the typed form is taken
    bool takesMinus = false; // the box takes a leading minus sign
};

const std::vector<NumericBoxCase>& Boxes() {
    static const std::vector<NumericBoxCase> boxes = {
        {"total runout tolerance",
         "Tolvane.TotalRunoutAgent",
         {{"CY1", 10}, {"CY2", 10}},
         "CY1",
         [](forms::OperatorScript&) {},
         "txtTolerance"},
        {"total runout angle",
         "Tolvane.TotalRunoutAgent",
         {{"CY1", 10}, {"CY2", 10}},
         "CY1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.02"); },
         "txtAngle",
         true},
        {"circular runout zone width",
         "Tolvane.CircularRunoutAgent",
         {{"CIR1", 4}, {"CYL1", 10}},
         "CIR1",
         [](forms::OperatorScript& s) { s.Type("txtAngle", "45").Type("txtTolerance", "0.05"); },
         "txtZoneWidth"},
        {"circular runout angle",
         "Tolvane.CircularRunoutAgent",
         {{"CIR1", 4}, {"CYL1", 10}},
         "CIR1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.05"); },
         "txtAngle"},
        {"angularity tolerance",
         "Tolvane.AngularityAgent",
         {{"LN1", 3}, {"CY1", 10}},
         "CY1",
         [](forms::OperatorScript& s) { s.Type("txtAngle", "30"); },
         "txtTolerance"},
        {"angularity angle",
         "Tolvane.AngularityAgent",
         {{"LN1", 3}, {"CY1", 10}},
         "CY1",
         [](forms::OperatorScript& s) { s.Type("txtTolerance", "0.1"); },
         "txtAngle",
         false,
         true},
        {"concentricity tolerance",
         "Tolvane.ConcCoaxAgent",
         {{"CY1", 10}, {"CY2", 10}},
         "CY1",
         [](forms::OperatorScript&) {},
         "txtTolerance"},
        {"parallelism zone tolerance",
         "Tolvane.ParallelismAgent",
         {{"LN1", 3}, {"CY1", 10}, {"CY2", 10}},
         "CY2",
         [](forms::OperatorScript& s) { s.Click("optZone"); },
         "txtTolerance"},
        {"perpendicularity zone tolerance",
         "Tolvane.PerpendicularityAgent",
         {{"LN1", 3}, {"CY1", 10}, {"CY2", 10}},
         "CY2",
         [](forms::OperatorScript& s) { s.Click("optZone"); },
         "txtTolerance"},
        {"position nominal",
         "Tolvane.PositionAgent",
         {{"PT1", 1}, {"CIR1", 4}},
         "PT1",
         [](forms::OperatorScript& s) { s.Type("txtYNominal", "20").Type("txtTolerance", "0.5"); },
         "txtXNominal",
         false,
         true},
        {"position tolerance",
         "Tolvane.PositionAgent",
         {{"PT1", 1}, {"CIR1", 4}},
         "PT1",
         [](forms::OperatorScript& s) { s.Type("txtXNominal", "10").Type("txtYNominal", "20"); },
         "txtTolerance"},
    };
    return boxes;
}

// How the entry reaches the box: typed key by key through the numeric filter, or pasted, which an
// edit control takes whole (no key reaches the filter): the box takes the focus, as a right click or
// Ctrl+V needs, and the text replaces the selection.
enum class Entry { Typed, Pasted };

// What the dialog must make of the entry: send the lines of the clean number `sent`, or refuse it
// with a message before the line that would carry it.
struct InputCase {
    const char* what;
    Entry entry;
    std::string text;
    const char* sent;      // nullptr: refused
    bool typedForm = true; // the text has the form the box types (digits, one decimal separator)

    // A box that writes its text as typed refuses what is not in the typed form as well.
    const char* SentBy(const NumericBoxCase& box) const { return box.asTyped && !typedForm ? nullptr : sent; }
};

const std::string LongDigits(400, '9');

const InputCase Inputs[] = {
    {"letters typed among digits", Entry::Typed, "1a2b", "12"},
    {"several decimal points typed", Entry::Typed, "1.2.3", "1.23"},
    {"a decimal comma typed in an English locale", Entry::Typed, "1,5", "15"},
    {"an exponent typed", Entry::Typed, "1e400", "1400"},
    {"400 digits typed: beyond a Double", Entry::Typed, LongDigits, nullptr},
    {"letters pasted", Entry::Pasted, "abc", nullptr},
    {"several decimal points pasted", Entry::Pasted, "1.2.3", nullptr},
    {"a unit pasted after the number", Entry::Pasted, "0.5 mm", nullptr},
    {"1e400 pasted", Entry::Pasted, "1e400", nullptr},
    {"-1e400 pasted", Entry::Pasted, "-1e400", nullptr},
    {"a very long text pasted", Entry::Pasted, std::string(20000, '7'), nullptr},
    {"a number with thousands separators pasted", Entry::Pasted, "1,234.5", "1234.5", false},
    {"a number with blanks around it pasted", Entry::Pasted, "  2.5 ", "2.5", false},
    {"a clean number pasted", Entry::Pasted, "0.75", "0.75"},
};

void Paste(forms::OperatorScript& script, const char* box, std::string text) {
    script.Focus(box).Do("paste into " + std::string(box),
                         [box, text = std::move(text)](forms::OperatorDriver& d) {
                             static_cast<forms::TextBox&>(d.ActiveForm().Control(box)).SetSelText(text);
                         });
}

class BadNumberInputTest : public DialogSession {
protected:
    // Runs one entry on the box and returns the lines the host was asked to execute.
    std::vector<std::string> RunEntry(const NumericBoxCase& box, Entry entry, const std::string& text,
                                      bool refusal) {
        EXPECT_EQ(Start(box.agent, WorldWith(box.features, box.current)), VbTrue);
        auto script = windows.Script();
        box.prepare(script);
        if (entry == Entry::Typed) {
            script.Type(box.box, text);
        } else {
            Paste(script, box.box, text);
        }
        Run();
        const std::vector<std::string> before = Posted();
        EXPECT_TRUE(before.empty()) << "nothing is sent before OK";
        forms::Form* form = windows.ActiveForm();
        if (form == nullptr || !form->Control("cmdOK").Enabled()) {
            return {};
        }
        windows.Script().Click("cmdOK");
        if (refusal) {
            windows.Script().Click("cmdButton(1)");
        }
        Run();
        return Posted();
    }
};

} // namespace

TEST_F(BadNumberInputTest, EveryRelationBoxSendsACleanNumberOrRefusesTheEntry) {
    for (const NumericBoxCase& box : Boxes()) {
        for (const InputCase& input : Inputs) {
            SCOPED_TRACE(std::string(box.what) + ": " + input.what);
            // The lines of a clean entry: the entry's own number, or one that is surely a number.
            const char* sent = input.SentBy(box);
            const std::vector<std::string> clean = RunEntry(box, Entry::Typed, sent ? sent : "7", false);
            ASSERT_FALSE(clean.empty());
            EndAgent();
            messages.clear();

            const std::vector<std::string> posted = RunEntry(box, input.entry, input.text, sent == nullptr);
            if (sent) {
                EXPECT_EQ(posted, clean);
                EXPECT_TRUE(messages.empty());
            } else {
                // The lines before the one with the number may have gone; that one and the rest not.
                ASSERT_LT(posted.size(), clean.size());
                EXPECT_TRUE(std::equal(posted.begin(), posted.end(), clean.begin()));
                EXPECT_TRUE(Recorded().empty());
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].title, "Error");
            }
            EndAgent();
            messages.clear();
        }
    }
}

TEST_F(BadNumberInputTest, AGermanBoxTakesOneDecimalCommaAndSendsAPoint) {
    const platform::ScopedLocale german(platform::LocaleForLcid(1031));
    const NumericBoxCase& box = Boxes().front();
    struct Case {
        const char* typed;
        std::string line;
    } cases[] = {
        {"1,2,3", "I4 CY2,T1.23"},
        {"1.5", "I4 CY2,T15"},
        {",5", "I4 CY2,T.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(RunEntry(box, Entry::Typed, c.typed, false), std::vector<std::string>{c.line});
        EXPECT_TRUE(messages.empty());
        EndAgent();
    }
}

// The keypad of a touch screen edits its number key by key and hands the box a number: whatever was
// entered, or pasted into the box before, the box ends with a number and OK sends its lines.
TEST_F(BadNumberInputTest, TheKeypadHandsTheBoxANumberWhateverWasEntered) {
    const NumericBoxCase& box = Boxes().front();
    struct Case {
        const char* what;
        const char* pasted; // the box's text before the keypad opens, or nullptr
        std::vector<std::string> keys;
        const char* boxText;
    } cases[] = {
        {"400 nines: beyond a Double, read as 0", nullptr, std::vector<std::string>(400, "cmdNine"), "0"},
        {"a second separator is refused", nullptr, {"cmdPeriod", "cmdPeriod", "cmdFive", "cmdEnter"}, "0.5"},
        {"a lone minus", nullptr, {"cmdSign", "cmdEnter"}, "0"},
        {"digits after pasted letters", "abc", {"cmdFive", "cmdEnter"}, "0"},
        {"cancel back to a pasted 1e400", "1e400", {"cmdFive", "cmdCancel"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> clean = RunEntry(box, Entry::Typed, c.boxText, false);
        EndAgent();

        sim::World world = WorldWith(box.features, box.current);
        world.touchScreen = Variant(true);
        ASSERT_EQ(Start(box.agent, std::move(world)), VbTrue);
        auto script = windows.Script();
        if (c.pasted) {
            Paste(script, box.box, c.pasted);
        }
        script.Click(box.box);
        for (const std::string& key : c.keys)
            script.Click("FormKeypad." + key);
        if (c.keys.back() != "cmdEnter" && c.keys.back() != "cmdCancel")
            script.Click("FormKeypad.cmdEnter");
        Run();
        EXPECT_EQ(static_cast<forms::TextBox&>(windows.ActiveForm()->Control(box.box)).Text(), c.boxText);
        windows.Script().Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), clean);
        EXPECT_TRUE(messages.empty());
        EndAgent();
    }
}

// A box that refuses a typed minus refuses a negative number from the keypad too: it keeps its text,
// beeps, and OK sends the lines of that text. A box that takes the minus takes the negative number.
TEST_F(BadNumberInputTest, TheKeypadsNegativeNumberGoesOnlyWhereAMinusMay) {
    for (const NumericBoxCase& box : Boxes()) {
        SCOPED_TRACE(box.what);
        const std::vector<std::string> kept = RunEntry(box, Entry::Typed, "3", false);
        EndAgent();
        const std::vector<std::string> negative = RunEntry(box, Entry::Typed, "-1", false);
        EndAgent();

        sim::World world = WorldWith(box.features, box.current);
        world.touchScreen = Variant(true);
        ASSERT_EQ(Start(box.agent, std::move(world)), VbTrue);
        auto script = windows.Script();
        box.prepare(script);
        script.Type(box.box, "3").Click(box.box);
        for (const char* key : {"cmdClear", "cmdSign", "cmdOne", "cmdEnter"})
            script.Click(std::string("FormKeypad.") + key);
        const int beeps = system->Beeps();
        Run();
        EXPECT_EQ(system->Beeps() - beeps, box.takesMinus ? 0 : 1);
        EXPECT_EQ(static_cast<forms::TextBox&>(windows.ActiveForm()->Control(box.box)).Text(),
                  box.takesMinus ? "-1" : "3");
        windows.Script().Click("cmdOK");
        Run();
        EXPECT_EQ(Posted(), box.takesMinus ? negative : kept);
        EXPECT_TRUE(messages.empty());
        EndAgent();
    }
}
