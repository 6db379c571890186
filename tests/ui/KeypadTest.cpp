/*
 * Drives the numeric keypad form through the UiTest operator script. Clicks and looks are queued
 * first. An entry point such as GetDouble then opens the form, plays the script against it, and
 * returns the converted number. The cases cover how key sequences build the text and its value,
 * defaults and cancel, the locale's decimal separator, which keys each entry point disables,
 * overflow, secure display, and the touch-sized layout in twips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestServices.h"
#include "forms/OperatorScript.h"
#include "ui/FormKeypad.h"

using namespace tolvane;

namespace {

class KeypadTest : public test::UiTest {
protected:
    // Queues clicks on the keypad's keys by name.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            ws.Script().Click(key);
    }
    // Queues a look at the keypad as it is at this point of the script.
    void Look(std::function<void(FormKeypad&)> check) {
        ws.Script().Do("look", [check = std::move(check)](forms::OperatorDriver& driver) {
            check(dynamic_cast<FormKeypad&>(driver.ActiveForm()));
        });
    }
};

// Leading zeros are dropped, but a zero after a minus stays. The separator may start the number,
// and cmdSign toggles a leading minus. Enter on no text, or on a lone minus, gives 0. A default is
// shown as editable text, so Del on 12.5 followed by 7 gives 12.7. Clear empties the text. Cancel
// returns the default, or 0 when there is none. A second separator is refused.
TEST_F(KeypadTest, TypedKeysGiveTheNumber) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        Variant defaultValue;
        double result;
    };
    const Case cases[] = {
        {"lone leading zero dropped", {"cmdZero", "cmdZero", "cmdFive", "cmdEnter"}, Variant::Missing(), 5},
        {"separator first", {"cmdPeriod", "cmdZero", "cmdFive", "cmdEnter"}, Variant::Missing(), 0.05},
        {"sign twice", {"cmdOne", "cmdTwo", "cmdSign", "cmdSign", "cmdEnter"}, Variant::Missing(), 12},
        {"sign once", {"cmdOne", "cmdPeriod", "cmdFive", "cmdSign", "cmdEnter"}, Variant::Missing(), -1.5},
        {"lone minus is no number", {"cmdSign", "cmdEnter"}, Variant::Missing(), 0},
        {"minus zero keeps its zero",
         {"cmdSign", "cmdZero", "cmdPeriod", "cmdFive", "cmdEnter"},
         Variant::Missing(),
         -0.5},
        {"enter with nothing typed", {"cmdEnter"}, Variant::Missing(), 0},
        {"default kept on enter", {"cmdEnter"}, Variant(12.5), 12.5},
        {"default edited", {"cmdDel", "cmdSeven", "cmdEnter"}, Variant(12.5), 12.7},
        {"clear then type", {"cmdClear", "cmdNine", "cmdEnter"}, Variant(12.5), 9},
        {"delete on empty", {"cmdDel", "cmdDel", "cmdEight", "cmdEnter"}, Variant::Missing(), 8},
        {"cancel restores default", {"cmdOne", "cmdCancel"}, Variant(12.5), 12.5},
        {"cancel without default", {"cmdOne", "cmdCancel"}, Variant::Missing(), 0},
        {"second separator refused",
         {"cmdOne", "cmdPeriod", "cmdTwo", "cmdPeriod", "cmdThree", "cmdEnter"},
         Variant::Missing(),
         1.23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keys(c.keys);
        // Each case opens a fresh keypad, which plays the keys just queued for it.
        EXPECT_DOUBLE_EQ(forms::NewForm<FormKeypad>()->GetDouble("Value", c.defaultValue), c.result);
        EXPECT_EQ(ws.PendingActions(), 0u);
    }
}

TEST_F(KeypadTest, EditingStepsShowTheText) {
    Keys({"cmdSign"});
    Look([](FormKeypad& pad) {
        // Value holds the typed text itself, and it matches the caption here because secure
        // display is off.
        EXPECT_EQ(pad.Value(), "-");
        EXPECT_EQ(pad.lblNumber.Caption(), "-");
    });
    Keys({"cmdSign", "cmdPeriod", "cmdZero", "cmdFive"});
    Look([](FormKeypad& pad) { EXPECT_EQ(pad.lblNumber.Caption(), ".05"); });
    Keys({"cmdSign", "cmdSign"});
    Look([](FormKeypad& pad) { EXPECT_EQ(pad.lblNumber.Caption(), ".05"); });
    Keys({"cmdEnter"});
    EXPECT_DOUBLE_EQ(forms::NewForm<FormKeypad>()->GetDouble("Value"), 0.05);
}

// The refused separator leaves 1. unchanged and beeps once, and the number still completes to 1.2.
TEST_F(KeypadTest, SecondSeparatorBeepsAndChangesNothing) {
    Keys({"cmdOne", "cmdPeriod", "cmdPeriod"});
    Look([](FormKeypad& pad) { EXPECT_EQ(pad.Value(), "1."); });
    Keys({"cmdTwo", "cmdEnter"});
    // Beeps are counted around the GetDouble call, because the queued clicks only run inside it.
    const int before = Beeps();
    EXPECT_DOUBLE_EQ(forms::NewForm<FormKeypad>()->GetDouble("Value"), 1.2);
    EXPECT_EQ(Beeps(), before + 1);
}

// Under the 1031 locale, the separator key shows a comma and the typed text is read with it, so
// 2,5 gives 2.5. A double default goes through the locale's text form and comes back unchanged on
// Cancel.
TEST_F(KeypadTest, LocaleSeparatorOnItsKey) {
    // The locale scope lasts to the end of the test, so it covers both keypads.
    platform::ScopedLocale german(platform::LocaleForLcid(1031));
    Look([](FormKeypad& pad) { EXPECT_EQ(pad.cmdPeriod.Caption(), ","); });
    Keys({"cmdTwo", "cmdPeriod", "cmdFive", "cmdEnter"});
    EXPECT_DOUBLE_EQ(forms::NewForm<FormKeypad>()->GetDouble("Wert", Variant::Missing()), 2.5);
    // A default with a text form in the locale.
    Keys({"cmdCancel"});
    EXPECT_DOUBLE_EQ(forms::NewForm<FormKeypad>()->GetDouble("Wert", Variant(0.25)), 0.25);
}

// Each entry point enables or disables the separator and sign keys as listed, and clicking a
// disabled key throws Error. Cancel returns the text default converted by the entry point, so the
// whole-number entry points turn 2.5 into 2 and 3.5 into 4.
TEST_F(KeypadTest, EntryPointsDisableKeysAndConvert) {
    using Entry = std::function<double(FormKeypad&)>;
    struct Case {
        const char* what;
        Entry entry;
        bool separator;
        bool sign;
        double cancelled;
    };
    const Case cases[] = {
        {"GetDouble", [](FormKeypad& k) { return k.GetDouble("P", Variant("2.5")); }, true, true, 2.5},
        {"GetUnsignedDouble", [](FormKeypad& k) { return k.GetUnsignedDouble("P", Variant("2.5")); }, true,
         false, 2.5},
        // Whole numbers round half to even.
        {"GetLong", [](FormKeypad& k) { return k.GetLong("P", Variant("2.5")); }, false, true, 2},
        {"GetUnsignedLong", [](FormKeypad& k) { return k.GetUnsignedLong("P", Variant("3.5")); }, false,
         false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The look and the refused-keys step capture c by reference. Both run inside this
        // iteration's entry call, while c is still alive.
        Look([&c](FormKeypad& pad) {
            EXPECT_EQ(pad.cmdPeriod.Enabled(), c.separator);
            EXPECT_EQ(pad.cmdSign.Enabled(), c.sign);
            EXPECT_EQ(pad.lblPrompt.Caption(), "P");
        });
        ws.Script().Do("refused keys", [&c](forms::OperatorDriver& driver) {
            if (!c.separator) {
                EXPECT_THROW(driver.Click("cmdPeriod"), Error);
            }
            if (!c.sign) {
                EXPECT_THROW(driver.Click("cmdSign"), Error);
            }
        });
        Keys({"cmdCancel"});
        auto pad = forms::NewForm<FormKeypad>();
        EXPECT_DOUBLE_EQ(c.entry(*pad), c.cancelled);
    }
}

// Eleven nines make 99999999999, which GetLong returns as 0.
TEST_F(KeypadTest, OverflowGivesZero) {
    for (int i = 0; i < 11; ++i)
        Keys({"cmdNine"});
    Keys({"cmdEnter"});
    EXPECT_EQ(forms::NewForm<FormKeypad>()->GetLong("P"), 0);
}

// With SetSecure on, the label shows one star per typed character, while the value stays 123.
TEST_F(KeypadTest, SecureShowsStars) {
    Keys({"cmdOne", "cmdTwo", "cmdThree"});
    // This look runs inside GetDouble, after SetSecure, which is why it sees stars.
    Look([](FormKeypad& pad) { EXPECT_EQ(pad.lblNumber.Caption(), "***"); });
    Keys({"cmdEnter"});
    auto pad = forms::NewForm<FormKeypad>();
    pad->SetSecure(true);
    EXPECT_DOUBLE_EQ(pad->GetDouble("PIN"), 123);
}

// The keys form a grid of four columns, each key w by h, with 120 margins and gaps, starting 1380
// from the top. For example cmdThree at column 2, row 2 sits at left 120 + 2 * 1440 = 3000 and top
// 1380 + 2 * 984 = 3348. Enter spans two rows plus 135.
TEST_F(KeypadTest, LayoutInTouchSizes) {
    const int32_t w = 1320, h = 864; // 1024 pixels wide
    Look([&](FormKeypad& pad) {
        struct Place {
            const forms::CommandButton* key;
            int column, row;
        };
        const Place places[] = {
            {&pad.cmdSeven, 0, 0}, {&pad.cmdEight, 1, 0},  {&pad.cmdNine, 2, 0},  {&pad.cmdClear, 3, 0},
            {&pad.cmdFour, 0, 1},  {&pad.cmdFive, 1, 1},   {&pad.cmdSix, 2, 1},   {&pad.cmdDel, 3, 1},
            {&pad.cmdOne, 0, 2},   {&pad.cmdTwo, 1, 2},    {&pad.cmdThree, 2, 2}, {&pad.cmdEnter, 3, 2},
            {&pad.cmdZero, 0, 3},  {&pad.cmdPeriod, 1, 3}, {&pad.cmdSign, 2, 3},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(p.key->Name());
            EXPECT_EQ(p.key->Left(), 120 + p.column * (w + 120));
            EXPECT_EQ(p.key->Top(), 1380 + p.row * (h + 120));
            EXPECT_EQ(p.key->Width(), w);
            EXPECT_EQ(p.key->Height(), p.key == &pad.cmdEnter ? 2 * h + 135 : h);
            EXPECT_EQ(p.key->Font().Size, 14);
        }
        // 4 * w + 600 = 5880 is four keys plus five 120 margins.
        EXPECT_EQ(pad.ScaleWidth(), 4 * w + 600);
        EXPECT_EQ(pad.cmdCancel.Top(), 4 * h + 1980);
        EXPECT_EQ(pad.cmdCancel.Width(), 3 * w);
        // Cancel is three keys wide and centred in the form.
        EXPECT_EQ(pad.cmdCancel.Left(), (pad.ScaleWidth() - 3 * w) / 2);
        EXPECT_EQ(pad.ScaleHeight(), pad.cmdCancel.Top() + h + 120);
        EXPECT_EQ(pad.picNumber.Width(), 4 * w + 360);
        EXPECT_EQ(pad.lblPrompt.Width(), 4 * w + 360);
        EXPECT_EQ(pad.lblNumber.Width(), 4 * w + 160);
        EXPECT_EQ(pad.lblNumber.Left(), 60);
        EXPECT_EQ(pad.lblNumber.Font().Size, 20.25);
        EXPECT_TRUE(pad.lblNumber.Font().Bold);
        EXPECT_EQ(pad.Caption(), "Numeric Keypad");
        EXPECT_EQ(pad.cmdEnter.Caption(), "Enter");
        EXPECT_EQ(pad.cmdClear.Caption(), "Clear");
        EXPECT_EQ(pad.cmdDel.Caption(), "Del");
        EXPECT_FALSE(pad.ControlBox());
        EXPECT_FALSE(pad.ShowInTaskbar());
        // The form is centred on a 1024-pixel screen at 15 twips per pixel.
        EXPECT_EQ(pad.Left(), (1024 * 15 - pad.Width()) / 2);
    });
    // The Enter queued here closes the keypad that the look ran on.
    Keys({"cmdEnter"});
    forms::NewForm<FormKeypad>()->GetDouble("P");
}

} // namespace
