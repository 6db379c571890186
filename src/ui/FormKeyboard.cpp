/*
 * A modal touch keyboard edits a line of text. On Load, LayOut applies the system font, creates
 * the keys through LoadKeys from one ordered tag list, and then places them by index in that same
 * order, sized from ScreenRes in touch mode. InputString stores the prompt and initial text before
 * showing the form, because LayOut copies mInitial into the text box. OnKey dispatches each press
 * by the key's tag, and mShift persists across presses. ENTER and CANCEL set mResult and
 * mCancelled before unloading, which is what InputString returns on.
 */
#include "ui/FormKeyboard.h"

#include <array>
#include <cctype>
#include <span>
#include <vector>

#include "automation/Conversions.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/WindowUtilities.h"
#include "ui/Pictures.h"
#include "ui/ScreenRes.h"

namespace tolvane {

namespace {

// These are text numbers for the caption and the Shift and Delete keys, read through ResString.
constexpr int32_t CaptionText = 110039;
constexpr int32_t ShiftText = 110040;
constexpr int32_t DeleteText = 110041;

// These are the tags of the special keys, which LoadKeys and OnKey compare against.
constexpr std::string_view ShiftTag = "SHIFT";
constexpr std::string_view SpaceTag = "SPACE";
constexpr std::string_view CancelTag = "CANCEL";
constexpr std::string_view DeleteTag = "DELETE";
constexpr std::string_view EnterTag = "ENTER";

// Character keys by row, in column order.
constexpr std::array<std::string_view, 13> Row1 = {"1!", "2@", "3#", "4$", "5%", "6^", "7&",
                                                   "8*", "9(", "0)", "-_", "=+", "\\|"};
// A one-letter tag types the lower-case letter, or the upper-case one with shift. A two-character
// tag holds the base character, then the shifted one.
constexpr std::array<std::string_view, 12> Row2 = {"Q", "W", "E", "R", "T",  "Y",
                                                   "U", "I", "O", "P", "[{", "]}"};
constexpr std::array<std::string_view, 11> Row3 = {"A", "S", "D", "F", "G", "H", "J", "K", "L", ";:", "'\""};
constexpr std::array<std::string_view, 10> Row4 = {"Z", "X", "C", "V", "B", "N", "M", ",<", ".>", "/?"};

constexpr double KeyFontSize = 9.75;
// These are fixed lengths in twips: the left margin, the top and height of the prompt and the text
// box, and the gap above the first key row.
constexpr int32_t EdgeLeft = 180;
constexpr int32_t PromptTop = 120;
constexpr int32_t PromptHeight = 300;
constexpr int32_t InputTop = 480;
constexpr int32_t InputHeight = 360;
constexpr int32_t RowGap = 360;

// In a caption, "&" marks the next character as the access key, so a literal "&" must be written
// as "&&".
std::string Doubled(char c) {
    return c == '&' ? "&&" : std::string(1, c);
}

} // namespace

// Only key 0 exists after construction. It gets the key font here, which the keys loaded later as
// copies of it share.
FormKeyboard::FormKeyboard()
    : Form("FormKeyboard"), lblPrompt(Add<forms::Label>("lblPrompt")),
      txtInput(Add<forms::TextBox>("txtInput")), cmdKey(*this, "cmdKey") {
    SetBorderStyle(forms::border::FixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetIcon(std::string(pictures::Keyboard));
    const forms::Font keyFont{"MS Sans Serif", KeyFontSize, false, false, false};
    lblPrompt.SetFont(keyFont);
    txtInput.SetFont(keyFont);
    cmdKey.Add(0).SetFont(keyFont);
    // Layout waits until the form loads, that is, until it is first shown.
    Load = [this] { LayOut(); };
}

std::string FormKeyboard::InputString(const std::string& prompt, const std::string& initial) {
    // These must be set before Show, since LayOut, run at load, writes mInitial into the text box.
    mPrompt = prompt;
    mInitial = initial;
    // This is reset so that an earlier Cancel does not carry over into this call.
    mCancelled = false;
    lblPrompt.SetCaption(mPrompt);
    // The modal Show returns only after ENTER or CANCEL has unloaded the form.
    Show(true);
    return mCancelled ? mInitial : mResult;
}

// For example, "Q" types "q" or with shift "Q", and "1!" types "1" or with shift "!". tolower
// leaves digits and punctuation unchanged.
std::string FormKeyboard::KeyText(std::string_view tag, bool shift) {
    if (tag.empty())
        return {};
    const auto first = static_cast<unsigned char>(tag[0]);
    if (!shift)
        return std::string(1, static_cast<char>(std::tolower(first)));
    if (tag.size() == 1)
        return std::string(1, static_cast<char>(std::toupper(first)));
    return std::string(1, tag[1]);
}

// For example, "7&" becomes "&&\n7", with the shifted character on the upper line, and "Q" stays
// "Q".
std::string FormKeyboard::KeyCaption(std::string_view tag) {
    if (tag.size() < 2)
        return tag.empty() ? std::string() : Doubled(tag[0]);
    return Doubled(tag[1]) + "\n" + Doubled(tag[0]);
}

void FormKeyboard::LoadKeys() {
    // Key 0 is the designed first key; every further key is loaded as a copy of it, in this order.
    std::vector<std::string_view> tags;
    // Rows are joined in order, so indexes 0 to 45 are the character keys row by row. Then come 46
    // and 47 (Shift), 48 (Cancel), 49 (Space), 50 (Delete) and 51 (Enter). LayOut places the keys
    // by these indexes.
    for (const auto& row : {std::span<const std::string_view>(Row1), std::span<const std::string_view>(Row2),
                            std::span<const std::string_view>(Row3), std::span<const std::string_view>(Row4)})
        tags.insert(tags.end(), row.begin(), row.end());
    tags.insert(tags.end(), {ShiftTag, ShiftTag, CancelTag, SpaceTag, DeleteTag, EnterTag});
    for (int16_t index = 0; index < static_cast<int16_t>(tags.size()); ++index) {
        forms::CommandButton& key = index == 0 ? cmdKey(0) : cmdKey.Load(index);
        const std::string_view tag = tags[static_cast<size_t>(index)];
        key.SetTag(std::string(tag));
        if (tag == ShiftTag)
            key.SetCaption(modStringRes::ResString(ShiftText));
        else if (tag == CancelTag)
            key.SetCaption(modStringRes::ResString(texts::Cancel));
        else if (tag == SpaceTag)
            key.SetCaption(" ");
        else if (tag == DeleteTag)
            key.SetCaption(modStringRes::ResString(DeleteText));
        else if (tag == EnterTag)
            key.SetCaption(modStringRes::ResString(texts::Enter));
        else
            key.SetCaption(KeyCaption(tag));
        key.SetVisible(true);
        // The index is captured by value, so each key reports its own position to OnKey.
        key.Click = [this, index] { OnKey(index); };
        // As the default button, Enter answers the Return key, and as the cancel button, Cancel
        // answers Esc.
        if (tag == EnterTag)
            key.SetDefault(true);
        else if (tag == CancelTag)
            key.SetCancel(true);
    }
}

void FormKeyboard::LayOut() {
    modUtilities::ApplySystemFont(*this);
    SetCaption(modStringRes::ResString(CaptionText));
    LoadKeys();

    const platform::Screen& screen = platform::Service<platform::Screen>();
    const int32_t tpx = screen.TwipsPerPixelX();
    ScreenRes sizes;
    // The keyboard always takes touch sizes, whatever the program's current mode.
    sizes.Initialize(screen.WidthTwips(), static_cast<int16_t>(tpx));
    sizes.SetTouchScreen(true);
    const int32_t w = sizes.CmdButtonWidth();
    const int32_t h = sizes.CmdButtonHeight();
    // Lengths in whole pixels, so that every key of a row comes out the same width on the screen.
    const auto wholePixels = [tpx](double twips) {
        // For example, with 15 twips per pixel and w = 1000, 0.7 * w = 700 twips, which is 46.67
        // pixels and rounds to 47, giving 705 twips.
        return static_cast<int32_t>(RoundHalfEven(twips / tpx)) * tpx;
    };
    // Row indents are rounded to whole twips only.
    const auto whole = [](double twips) { return static_cast<int32_t>(RoundHalfEven(twips)); };
    const int32_t keyWidth = wholePixels(0.7 * w);
    const int32_t keyHeight = wholePixels(0.9 * h);
    const int32_t rowHeight = wholePixels(h);

    lblPrompt.Move(EdgeLeft, PromptTop, 13 * keyWidth, PromptHeight);
    txtInput.Move(EdgeLeft, InputTop, 13 * keyWidth, InputHeight);
    const int32_t firstRowTop = txtInput.Top() + txtInput.Height() + RowGap;
    // Rows are 1-based and spaced a full h apart while keys are 0.9 h tall, which leaves a gap
    // between rows.
    const auto rowTop = [&](int r) { return firstRowTop + (r - 1) * h; };
    // Slot 0 is unused. Rows 2, 3 and 4 are indented a further w/4, w/8 and w/4 like a typewriter,
    // and row 5 shares row 4's indent.
    std::array<int32_t, 6> rowLeft{};
    rowLeft[1] = EdgeLeft;
    rowLeft[2] = rowLeft[1] + whole(w / 4.0);
    rowLeft[3] = rowLeft[2] + whole(w / 8.0);
    rowLeft[4] = rowLeft[3] + whole(w / 4.0);
    rowLeft[5] = rowLeft[4];
    // The right edge is where row 1's thirteen keys end, so the right Shift and Enter keys stretch
    // to line up with it.
    const int32_t rightEdge = rowLeft[1] + 13 * keyWidth;

    int16_t index = 0;
    const std::array<size_t, 4> rowSizes = {Row1.size(), Row2.size(), Row3.size(), Row4.size()};
    // The character keys 0 to 45 are placed row by row, left to right, in the order LoadKeys
    // loaded them.
    for (int r = 1; r <= 4; ++r)
        for (size_t c = 0; c < rowSizes[static_cast<size_t>(r - 1)]; ++c)
            cmdKey(index++).Move(rowLeft[static_cast<size_t>(r)] + static_cast<int32_t>(c) * keyWidth,
                                 rowTop(r), keyWidth, keyHeight);
    // The right Shift key follows row 4's ten keys.
    const int32_t rightShiftLeft = rowLeft[4] + 10 * keyWidth;
    // Enter sits on row 3 after its eleven keys.
    const int32_t enterLeft = rowLeft[3] + 11 * keyWidth;
    // Key 46, the left Shift, fills row 4's indent from the left edge to its first key.
    cmdKey(index++).Move(rowLeft[1], rowTop(4), rowLeft[4] - rowLeft[1], keyHeight);
    cmdKey(index++).Move(rightShiftLeft, rowTop(4), rightEdge - rightShiftLeft, keyHeight);
    // Row 5 holds Cancel (2 keys wide), Space (6 keys wide) and Delete (2 keys wide), starting at
    // row 4's indent.
    cmdKey(index++).Move(rowLeft[5], rowTop(5), 2 * keyWidth, keyHeight);
    cmdKey(index++).Move(rowLeft[5] + 2 * keyWidth, rowTop(5), 6 * keyWidth, keyHeight);
    cmdKey(index++).Move(rowLeft[5] + 8 * keyWidth, rowTop(5), 2 * keyWidth, keyHeight);
    // Index 51, the last key, is Enter.
    cmdKey(index).Move(enterLeft, rowTop(3), rightEdge - enterLeft, keyHeight);

    // The inner width is the margin on both sides plus thirteen keys, and the height runs five
    // pixel-rounded rows below the first row's top.
    SetScaleWidth(2 * EdgeLeft + 13 * keyWidth);
    SetScaleHeight(firstRowTop + 5 * rowHeight);
    // The form is centred only now that its size is known.
    modUtilities::CentreForm(*this);
    txtInput.SetText(mInitial);
    // The caret goes after the initial text, counted in characters.
    txtInput.SetSelStart(CharCount(txtInput.Text()));
}

void FormKeyboard::OnKey(int16_t index) {
    const std::string tag = cmdKey(index).Tag();
    const std::string before = txtInput.Text();
    if (tag == ShiftTag) {
        // Shift toggles and stays until pressed again, and both Shift keys show the state in bold.
        mShift = !mShift;
        for (int16_t i : cmdKey.Indexes())
            if (cmdKey(i).Tag() == ShiftTag)
                cmdKey(i).SetFontBold(mShift);
    } else if (tag == SpaceTag) {
        // Characters are always appended at the end, not at the caret.
        txtInput.SetText(before + " ");
    } else if (tag == DeleteTag) {
        // CharSlice drops the last character, not the last byte, so multi-byte characters stay
        // whole. For example, "ab" becomes "a". Empty text is skipped.
        if (!before.empty())
            txtInput.SetText(std::string(CharSlice(before, 0, CharCount(before) - 1)));
    } else if (tag == EnterTag) {
        mResult = before;
        mCancelled = false;
        // Unloading ends the modal Show in InputString, and the return skips refocusing a form
        // that is going away.
        UnloadForm();
        return;
    } else if (tag == CancelTag) {
        mResult.clear();
        mCancelled = true;
        UnloadForm();
        return;
    } else {
        txtInput.SetText(before + KeyText(tag, mShift));
    }
    // Focus goes back to the text box, which the pressed key took.
    txtInput.SetFocus();
    // The caret moves to the end only when the text changed, so a Shift press leaves it in place.
    if (txtInput.Text() != before)
        txtInput.SetSelStart(CharCount(txtInput.Text()));
}

} // namespace tolvane
