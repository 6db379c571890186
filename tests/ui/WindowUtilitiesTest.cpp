/*
 * Tests the modUtilities helpers on headless forms: applying the system font with a locale
 * minimum, centring forms and bringing them forward, enabling controls with a matching background,
 * posting clicks to the event queue, selecting on focus, and filtering numeric keys. Each test
 * builds a FontForm on the fixture's 1024 x 768 headless screen. Cases that change the locale use
 * a ScopedLocale, so the fixture's US locale comes back at the end of each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestServices.h"
#include "support/WindowUtilities.h"

using namespace tolvane;

namespace {

// The labels at 7.5, 8 and 10 points sit around the locale minimums of 8 and 9, and the small
// label's bold and italic flags show whether ApplySystemFont keeps styles.
class FontForm : public forms::Form {
public:
    FontForm() : Form("frmFonts") {
        auto& small = Add<forms::Label>("lblSmall");
        small.SetFont(forms::Font{"Arial", 7.5, true, true, false});
        Add<forms::Label>("lblEight").SetFontSize(8);
        Add<forms::Label>("lblTen").SetFontSize(10);
        Add<forms::TextBox>("txtValue");
        Add<forms::CommandButton>("cmdOK");
        Add<forms::Timer>("tmrPump");
    }
};

using WindowUtilitiesTest = test::UiTest;

TEST_F(WindowUtilitiesTest, ApplySystemFontSetsFaceAndLocaleMinimum) {
    struct Case {
        uint32_t lcid;
        double small, eight, ten, standard;
    };
    // Every font takes the headless face. Sizes below the locale's minimum rise to it, so 7.5
    // becomes 8 or 9, while 10 stays. The text box's standard 8.25 becomes 9 where the minimum is
    // 9. Bold and italic survive on the small label.
    const Case cases[] = {
        {1033, 8, 8, 10, 8.25}, {1031, 8, 8, 10, 8.25}, {1041, 9, 9, 10, 9},
        {1028, 9, 9, 10, 9},    {1042, 9, 9, 10, 9},    {2052, 9, 9, 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        platform::ScopedLocale caseLocale(platform::LocaleForLcid(c.lcid));
        auto form = forms::NewForm<FontForm>();
        modUtilities::ApplySystemFont(*form);
        EXPECT_EQ(form->Font().Name, "Headless Sans");
        const forms::Font& small = form->Control("lblSmall").Font();
        EXPECT_EQ(small.Name, "Headless Sans");
        EXPECT_EQ(small.Size, c.small);
        EXPECT_TRUE(small.Bold);
        EXPECT_TRUE(small.Italic);
        EXPECT_EQ(form->Control("lblEight").Font().Size, c.eight);
        EXPECT_EQ(form->Control("lblTen").Font().Size, c.ten);
        EXPECT_EQ(form->Control("txtValue").Font().Size, c.standard);
        EXPECT_EQ(form->Control("cmdOK").Font().Name, "Headless Sans");
        EXPECT_FALSE(form->Control("cmdOK").Font().Bold);
    }
}

TEST_F(WindowUtilitiesTest, CentreFormAndPlacement) {
    auto form = forms::NewForm<FontForm>();
    form->Move(0, 0, 3000, 2000);
    modUtilities::CentreForm(*form);
    // The screen is 1024 x 15 = 15360 twips wide, so Left = (15360 - 3000) / 2 = 6180. Likewise
    // Top = (11520 - 2000) / 2 = 4760.
    EXPECT_EQ(form->Left(), (1024 * 15 - 3000) / 2);
    EXPECT_EQ(form->Top(), (768 * 15 - 2000) / 2);

    EXPECT_FALSE(modUtilities::BringToFront(*form)) << "a hidden form has no window to bring forward";
    auto other = forms::NewForm<FontForm>();
    form->Show();
    other->Show();
    // The form shown last becomes active, so BringToFront has to actually move form forward.
    EXPECT_EQ(ws.ActiveForm(), other.get());
    EXPECT_TRUE(modUtilities::BringToFront(*form));
    EXPECT_EQ(ws.ActiveForm(), form.get());

    // FlashTopmost returns true and leaves the form not topmost afterwards, placed last in the Z
    // order.
    form->SetTopmost(false);
    EXPECT_TRUE(modUtilities::FlashTopmost(*form));
    EXPECT_FALSE(ws.IsTopmost(*form));
    EXPECT_EQ(ws.ZOrder().back(), form.get());
}

TEST_F(WindowUtilitiesTest, SetControlEnabledSetsStateAndBackground) {
    auto form = forms::NewForm<FontForm>();
    forms::Control& box = form->Control("txtValue");
    // A disabled control takes the button-face colour and an enabled one takes the window
    // background. A null control is ignored without throwing.
    modUtilities::SetControlEnabled(&box, false);
    EXPECT_FALSE(box.Enabled());
    EXPECT_EQ(box.BackColor(), forms::SysButtonFace);
    modUtilities::SetControlEnabled(&box, true);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.BackColor(), forms::SysWindowBackground);
    EXPECT_NO_THROW(modUtilities::SetControlEnabled(nullptr, true));
}

TEST_F(WindowUtilitiesTest, PostButtonClickRunsAfterTheCurrentEvent) {
    auto form = forms::NewForm<FontForm>();
    auto& ok = form->Get<forms::CommandButton>("cmdOK");
    int clicks = 0;
    ok.Click = [&] { ++clicks; };
    form->Show();
    // The click is queued rather than run inline, and the next DoEvents runs it once.
    EXPECT_TRUE(modUtilities::PostButtonClick(ok));
    EXPECT_EQ(clicks, 0);
    ws.DoEvents();
    EXPECT_EQ(clicks, 1);

    // A form that is gone before the click runs gets none.
    EXPECT_TRUE(modUtilities::PostButtonClick(ok));
    form.reset();
    EXPECT_NO_THROW(ws.DoEvents());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowUtilitiesTest, SelectOnFocus) {
    auto form = forms::NewForm<FontForm>();
    auto& box = form->Get<forms::TextBox>("txtValue");
    // The text has five characters, with the euro sign counting as one, so selecting all gives a
    // length of 5. Passing false clears the selection to start 0 rather than restoring the earlier
    // start of 2.
    box.SetText("12,5€");
    box.SetSelStart(2);
    modUtilities::SelectOnFocus(box, true);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 5);
    modUtilities::SelectOnFocus(box, false);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(WindowUtilitiesTest, FilterNumericKey) {
    struct Case {
        const char* what;
        uint32_t lcid;
        std::string text;
        int32_t selStart, selLength;
        char typed;
        bool minus, decimal;
        bool passes;
    };
    // The cases trace these rules. Digits and backspace always pass. A minus passes only at
    // position 0, only when minus is allowed, and only when no minus lies outside the selection.
    // The locale's decimal separator passes only when decimals are allowed and any existing
    // separator lies inside the selection. Every other character is rejected, and a rejected key
    // becomes 0 and beeps once.
    const Case cases[] = {
        {"digit", 1033, "12", 2, 0, '7', false, false, true},
        {"backspace", 1033, "12", 2, 0, '\b', false, false, true},
        {"letter", 1033, "12", 2, 0, 'a', true, true, false},
        {"blank", 1033, "12", 0, 0, ' ', true, true, false},
        {"minus at 0", 1033, "12", 0, 0, '-', true, true, true},
        {"minus at 1", 1033, "12", 1, 0, '-', true, true, false},
        {"minus not allowed", 1033, "12", 0, 0, '-', false, true, false},
        {"second minus", 1033, "-12", 0, 0, '-', true, true, false},
        {"minus replacing the selected minus", 1033, "-12", 0, 1, '-', true, true, true},
        {"point", 1033, "12", 2, 0, '.', true, true, true},
        {"point not allowed", 1033, "12", 2, 0, '.', true, false, false},
        {"second point", 1033, "1.2", 3, 0, '.', true, true, false},
        {"point replacing the selected one", 1033, "1.2", 1, 1, '.', true, true, true},
        {"point selected with more", 1033, "1.25", 0, 3, '.', true, true, true},
        {"point outside the selection", 1033, "1.25", 2, 2, '.', true, true, false},
        {"comma in a point locale", 1033, "12", 2, 0, ',', true, true, false},
        {"comma in a comma locale", 1031, "12", 2, 0, ',', true, true, true},
        {"second comma", 1031, "1,2", 3, 0, ',', true, true, false},
        {"point in a comma locale", 1031, "12", 2, 0, '.', true, true, false},
    };
    auto form = forms::NewForm<FontForm>();
    auto& box = form->Get<forms::TextBox>("txtValue");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedLocale caseLocale(platform::LocaleForLcid(c.lcid));
        box.SetText(c.text);
        box.SetSelStart(c.selStart);
        box.SetSelLength(c.selLength);
        // Goes through unsigned char so that a typed byte above 0x7F stays positive in the int16_t
        // key.
        int16_t key = static_cast<unsigned char>(c.typed);
        const int beeps = Beeps();
        modUtilities::FilterNumericKey(key, box, c.minus, c.decimal);
        EXPECT_EQ(key, c.passes ? static_cast<unsigned char>(c.typed) : 0);
        EXPECT_EQ(Beeps(), beeps + (c.passes ? 0 : 1));
    }
}

TEST_F(WindowUtilitiesTest, FilterRunsAsTheBoxsKeyPress) {
    auto form = forms::NewForm<FontForm>();
    auto& box = form->Get<forms::TextBox>("txtValue");
    box.KeyPress = [&box](int16_t& key) { modUtilities::FilterNumericKey(key, box, true, true); };
    form->Show();
    // Of the nine keystrokes, three are rejected: 'a', the second '.', and the '-' typed at
    // position 5. That gives three beeps and six characters kept.
    op.Type("txtValue", "-1a2.3.-4");
    EXPECT_EQ(box.Text(), "-12.34");
    EXPECT_EQ(Beeps(), 3);
}

} // namespace
