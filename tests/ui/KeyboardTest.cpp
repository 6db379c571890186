/*
 * Drives the on-screen keyboard form through the UiTest operator script. Key presses and looks are
 * queued first. A later InputString call opens the form, plays each queued step against the active
 * form, and returns the resulting text. The cases cover the text produced by key sequences, the
 * shift state and its bold captions, the texts and captions for each key tag, and the layout of
 * the 52 keys in twips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestServices.h"
#include "forms/OperatorScript.h"
#include "ui/FormKeyboard.h"

using namespace tolvane;

namespace {

// The helpers only queue steps, which run once a form opens. So each test queues its steps first
// and calls Input last.
class KeyboardTest : public test::UiTest {
protected:
    // Queues presses of the keys with these tags, the first key of a tag where there are two.
    void Keys(const std::vector<std::string>& tags) {
        // Each tag becomes one scripted step. The step scans cmdKey for the first index whose Tag
        // matches and clicks that key by its display name. If no key has the tag, the step adds a
        // failure instead of clicking.
        for (const std::string& tag : tags)
            ws.Script().Do("key " + tag, [tag](forms::OperatorDriver& driver) {
                auto& keyboard = dynamic_cast<FormKeyboard&>(driver.ActiveForm());
                for (int16_t index : keyboard.cmdKey.Indexes())
                    if (keyboard.cmdKey(index).Tag() == tag) {
                        driver.Click(keyboard.cmdKey(index).DisplayName());
                        // The scan stops at the first match, so of the two SHIFT keys, index 46 is
                        // the one pressed.
                        return;
                    }
                ADD_FAILURE() << "no key " << tag;
            });
    }
    // Queues a check of the keyboard as it is at that point of the script.
    void Look(std::function<void(FormKeyboard&)> check) {
        ws.Script().Do("look", [check = std::move(check)](forms::OperatorDriver& driver) {
            check(dynamic_cast<FormKeyboard&>(driver.ActiveForm()));
        });
    }
    // Opens a fresh keyboard with the prompt Name and the given initial text, and returns the text
    // it gives back.
    std::string Input(const std::string& initial) {
        return forms::NewForm<FormKeyboard>()->InputString("Name", initial);
    }
};

// Shift stays on until the next SHIFT press and applies to every key, so SHIFT followed by 1!
// gives '!'. CANCEL returns the initial text unchanged. DELETE drops the last character and does
// nothing on an empty text. Typed text is appended to the initial text.
TEST_F(KeyboardTest, KeySequencesGiveTheText) {
    struct Case {
        const char* what;
        std::string initial;
        std::vector<std::string> keys;
        std::string result;
    };
    const Case cases[] = {
        {"shift toggles", "", {"Q", "SHIFT", "W", "1!", "SHIFT", "2@", "ENTER"}, "qW!2"},
        {"cancel returns the initial text", "PL1", {"A", "DELETE", "DELETE", "CANCEL"}, "PL1"},
        {"cancel of an empty text", "", {"A", "CANCEL"}, ""},
        {"delete on empty", "", {"DELETE", "ENTER"}, ""},
        {"delete removes the last character", "PL1", {"DELETE", "ENTER"}, "PL"},
        {"trailing blank stays", "", {"A", "SPACE", "ENTER"}, "a "},
        {"appends to the initial text", "CIR", {"SHIFT", "-_", "SHIFT", "3#", "ENTER"}, "CIR_3"},
        {"special characters",
         "",
         {"SHIFT", "7&", "\\|", "'\"", "SHIFT", "\\|", "'\"", ";:", "ENTER"},
         "&|\"\\';"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keys(c.keys);
        EXPECT_EQ(Input(c.initial), c.result);
        // No step may be left over: each case's keys must be used up by its own form.
        EXPECT_EQ(ws.PendingActions(), 0u);
    }
}

// Typed text is appended to the initial text. Enter accepts it, while Escape returns the initial
// text and drops the typed zz.
TEST_F(KeyboardTest, PhysicalTypingAndEscapeAndEnter) {
    ws.Script().Type("txtInput", "x1").Press("Enter");
    EXPECT_EQ(Input("a"), "ax1");
    ws.Script().Type("txtInput", "zz").Press("Escape");
    EXPECT_EQ(Input("b"), "b");
}

// While shift is on, both SHIFT keys (46 and 47) are bold and the other keys stay normal. After
// each key press the focus goes back to txtInput.
TEST_F(KeyboardTest, ShiftMakesBothShiftCaptionsBoldAndCaretFollowsText) {
    Keys({"SHIFT"});
    Look([](FormKeyboard& keyboard) {
        EXPECT_TRUE(keyboard.Shift());
        EXPECT_TRUE(keyboard.cmdKey(46).Font().Bold);
        EXPECT_TRUE(keyboard.cmdKey(47).Font().Bold);
        EXPECT_FALSE(keyboard.cmdKey(0).Font().Bold);
        EXPECT_TRUE(keyboard.txtInput.HasFocus());
    });
    Keys({"A", "SHIFT"});
    Look([](FormKeyboard& keyboard) {
        EXPECT_FALSE(keyboard.cmdKey(46).Font().Bold);
        EXPECT_FALSE(keyboard.cmdKey(47).Font().Bold);
        // The text reads xyA because these looks run inside the Input call with "xy" at the end of
        // the test.
        EXPECT_EQ(keyboard.txtInput.Text(), "xyA");
        // SelStart 3 puts the caret at the end of xyA.
        EXPECT_EQ(keyboard.txtInput.SelStart(), 3);
        EXPECT_TRUE(keyboard.txtInput.HasFocus());
    });
    Keys({"ENTER"});
    EXPECT_EQ(Input("xy"), "xyA");
}

// A two-character tag gives its first character unshifted and its second shifted, while a
// one-letter tag gives lower case, then upper case. Two-character captions show the shifted
// character above the unshifted one, and an & is doubled in the caption.
TEST(KeyboardKeysTest, KeyTextsAndCaptions) {
    struct Case {
        const char* tag;
        const char* base;
        const char* shifted;
        const char* caption;
    };
    const Case cases[] = {
        {"Q", "q", "Q", "Q"},        {"1!", "1", "!", "!\n1"},    {"7&", "7", "&", "&&\n7"},
        {"\\|", "\\", "|", "|\n\\"}, {"'\"", "'", "\"", "\"\n'"}, {"/?", "/", "?", "?\n/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(FormKeyboard::KeyText(c.tag, false), c.base);
        EXPECT_EQ(FormKeyboard::KeyText(c.tag, true), c.shifted);
        EXPECT_EQ(FormKeyboard::KeyCaption(c.tag), c.caption);
    }
}

// Checks the key order and the layout in twips for a screen 1024 pixels wide.
TEST_F(KeyboardTest, KeysLoadedInOrderAndLaidOutInWholePixels) {
    Look([](FormKeyboard& keyboard) {
        // 46 character keys, two SHIFT keys, CANCEL, SPACE, DELETE and ENTER, from key 0 on.
        const std::vector<int16_t> indexes = keyboard.cmdKey.Indexes();
        ASSERT_EQ(indexes.size(), 52u);
        EXPECT_EQ(indexes.front(), 0);
        EXPECT_EQ(indexes.back(), 51);
        const struct {
            int16_t index;
            const char* tag;
        } order[] = {{0, "1!"},      {12, "\\|"},   {13, "Q"},      {24, "]}"},    {25, "A"},
                     {35, "'\""},    {36, "Z"},     {45, "/?"},     {46, "SHIFT"}, {47, "SHIFT"},
                     {48, "CANCEL"}, {49, "SPACE"}, {50, "DELETE"}, {51, "ENTER"}};
        for (const auto& o : order)
            EXPECT_EQ(keyboard.cmdKey(o.index).Tag(), o.tag) << o.index;

        // 1024 pixels at 15 twips: W 1320 and H 864; key 924 -> 62 px, 777.6 -> 52 px, row 58 px.
        const int32_t key = 930, keyHeight = 780, rowHeight = 870, h = 864;
        const int32_t top1 = keyboard.txtInput.Top() + keyboard.txtInput.Height() + 360;
        // These are the left edges of the four character rows, each row starting further right
        // than the one above.
        const int32_t row1 = 180, row2 = 510, row3 = 675, row4 = 1005;
        // right is the right edge of the 13-key top row: 180 + 13 * 930 = 12270.
        const int32_t right = row1 + 13 * key;
        // The SHIFT keys fill the bottom character row on both sides: 46 spans from row1 to row4,
        // and 47 spans from after the tenth key to right. ENTER fills the third row from after its
        // 11 keys to right.
        const struct {
            int16_t index;
            int32_t left, top, width;
        } places[] = {
            {0, row1, top1, key},
            {12, row1 + 12 * key, top1, key},
            {13, row2, top1 + h, key},
            {25, row3, top1 + 2 * h, key},
            {36, row4, top1 + 3 * h, key},
            {45, row4 + 9 * key, top1 + 3 * h, key},
            {46, row1, top1 + 3 * h, row4 - row1},
            {47, row4 + 10 * key, top1 + 3 * h, right - (row4 + 10 * key)},
            {48, row4, top1 + 4 * h, 2 * key},
            {49, row4 + 2 * key, top1 + 4 * h, 6 * key},
            {50, row4 + 8 * key, top1 + 4 * h, 2 * key},
            {51, row3 + 11 * key, top1 + 2 * h, right - (row3 + 11 * key)},
        };
        for (const auto& p : places) {
            SCOPED_TRACE(p.index);
            const forms::CommandButton& k = keyboard.cmdKey(p.index);
            EXPECT_EQ(k.Left(), p.left);
            EXPECT_EQ(k.Top(), p.top);
            EXPECT_EQ(k.Width(), p.width);
            EXPECT_EQ(k.Height(), keyHeight);
            EXPECT_EQ(k.Font().Size, 9.75);
            EXPECT_TRUE(k.Visible());
        }
        EXPECT_TRUE(keyboard.cmdKey(51).Default());
        EXPECT_TRUE(keyboard.cmdKey(48).Cancel());
        EXPECT_EQ(keyboard.cmdKey(46).Caption(), "Shift");
        EXPECT_EQ(keyboard.cmdKey(49).Caption(), " ");
        EXPECT_EQ(keyboard.cmdKey(50).Caption(), "Delete");
        EXPECT_EQ(keyboard.txtInput.Left(), row1);
        EXPECT_EQ(keyboard.txtInput.Width(), 13 * key);
        // The form's inner width is the 13-key row plus a 180 margin on each side.
        EXPECT_EQ(keyboard.ScaleWidth(), 360 + 13 * key);
        EXPECT_EQ(keyboard.ScaleHeight(), top1 + 5 * rowHeight);
        EXPECT_EQ(keyboard.Caption(), "On-Screen Keyboard");
        // This look runs inside the InputString call with "abc" below, so the caret sits after its
        // three characters.
        EXPECT_EQ(keyboard.txtInput.SelStart(), 3);
        EXPECT_FALSE(keyboard.ControlBox());
    });
    // The ENTER queued here closes the keyboard opened below. Setting language 1031 must not
    // change the returned text, and Language reports the value that was set.
    Keys({"ENTER"});
    auto keyboard = forms::NewForm<FormKeyboard>();
    keyboard->SetLanguage(1031);
    EXPECT_EQ(keyboard->InputString("Name", "abc"), "abc");
    EXPECT_EQ(keyboard->Language(), 1031);
}

} // namespace
