/*
 * A modal touch keypad reads a number as text. Each Get function calls Run with its whole-number
 * and unsigned modes, and Run seeds mValue and mDefault from the default, shows the form modally,
 * and returns once Enter or Cancel has set the final mValue and unloaded the form. The key
 * handlers edit mValue and then call ShowValue. The Get function then converts mValue and returns
 * 0 when a run-time error occurs anywhere in this path.
 */
#include "ui/FormKeypad.h"

#include <array>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"
#include "ui/Pictures.h"
#include "ui/ScreenRes.h"

namespace tolvane {

namespace {

// These are text numbers for the caption and the Clear and Del keys.
constexpr int32_t CaptionText = 110035;
constexpr int32_t ClearText = 110037;
constexpr int32_t DelText = 110038;

// These are fixed lengths in twips for the gaps, the grid origin, and the prompt and number areas.
constexpr int32_t Gap = 120;
constexpr int32_t GridLeft = 120;
constexpr int32_t GridTop = 1380;
constexpr int32_t PromptTop = 120;
constexpr int32_t PromptHeight = 360;
constexpr int32_t NumberTop = 540;
constexpr int32_t NumberHeight = 720;

// A missing default becomes an empty text, and any other value becomes its CStr text.
std::string TextOf(const Variant& value) {
    return value.IsMissing() ? std::string() : CStr(value);
}

} // namespace

// lblNumber is created inside picNumber, so its position is relative to the picture box.
FormKeypad::FormKeypad()
    : Form("FormKeypad"), cmdZero(Add<forms::CommandButton>("cmdZero")),
      cmdOne(Add<forms::CommandButton>("cmdOne")), cmdTwo(Add<forms::CommandButton>("cmdTwo")),
      cmdThree(Add<forms::CommandButton>("cmdThree")), cmdFour(Add<forms::CommandButton>("cmdFour")),
      cmdFive(Add<forms::CommandButton>("cmdFive")), cmdSix(Add<forms::CommandButton>("cmdSix")),
      cmdSeven(Add<forms::CommandButton>("cmdSeven")), cmdEight(Add<forms::CommandButton>("cmdEight")),
      cmdNine(Add<forms::CommandButton>("cmdNine")), cmdPeriod(Add<forms::CommandButton>("cmdPeriod")),
      cmdSign(Add<forms::CommandButton>("cmdSign")), cmdDel(Add<forms::CommandButton>("cmdDel")),
      cmdClear(Add<forms::CommandButton>("cmdClear")), cmdEnter(Add<forms::CommandButton>("cmdEnter")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")), lblPrompt(Add<forms::Label>("lblPrompt")),
      picNumber(Add<forms::PictureBox>("picNumber")), lblNumber(Add<forms::Label>("lblNumber", picNumber)) {
    SetBorderStyle(forms::border::FixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetIcon(std::string(pictures::Keypad));
    lblPrompt.SetFont(forms::Font{"MS Sans Serif", 12, true, false, false});
    lblNumber.SetFont(forms::Font{"MS Sans Serif", 20.25, true, false, false});
    lblNumber.SetAlignment(forms::align::Right);
    picNumber.SetBackColor(forms::SysWindowBackground);
    for (int digit = 0; digit <= 9; ++digit) {
        forms::CommandButton& key = Digit(digit);
        key.SetCaption(std::to_string(digit));
        // The digit is captured by value, so each button appends its own character.
        key.Click = [this, digit] { AppendDigit(static_cast<char>('0' + digit)); };
    }
    cmdSign.SetCaption("+/-");
    cmdPeriod.Click = [this] { AppendSeparator(); };
    cmdSign.Click = [this] { ToggleSign(); };
    cmdDel.Click = [this] { DeleteLast(); };
    cmdClear.Click = [this] { Clear(); };
    cmdEnter.Click = [this] { Enter(); };
    cmdCancel.Click = [this] { Cancel(); };
    Load = [this] { LayOut(); };
}

forms::CommandButton& FormKeypad::Digit(int digit) const {
    const std::array<forms::CommandButton*, 10> keys = {&cmdZero, &cmdOne, &cmdTwo,   &cmdThree, &cmdFour,
                                                        &cmdFive, &cmdSix, &cmdSeven, &cmdEight, &cmdNine};
    // at throws std::out_of_range for anything outside 0 to 9.
    return *keys.at(static_cast<size_t>(digit));
}

double FormKeypad::GetDouble(const std::string& sPrompt, const Variant& vDefault) {
    try {
        Run(sPrompt, vDefault, false, false);
        // Any Error, whether from the dialog or from a text that CDbl cannot read, gives 0.
        return CDbl(Variant(mValue));
    } catch (const Error&) {
        return 0;
    }
}

double FormKeypad::GetUnsignedDouble(const std::string& sPrompt, const Variant& vDefault) {
    try {
        // The unsigned mode only disables the +/- key, through ApplyModes.
        Run(sPrompt, vDefault, false, true);
        return CDbl(Variant(mValue));
    } catch (const Error&) {
        return 0;
    }
}

int32_t FormKeypad::GetLong(const std::string& sPrompt, const Variant& vDefault) {
    try {
        Run(sPrompt, vDefault, true, false);
        // The text is read as a Double first and then made whole by CLng.
        return CLng(Variant(CDbl(Variant(mValue))));
    } catch (const Error&) {
        return 0;
    }
}

int32_t FormKeypad::GetUnsignedLong(const std::string& sPrompt, const Variant& vDefault) {
    try {
        Run(sPrompt, vDefault, true, true);
        return CLng(Variant(CDbl(Variant(mValue))));
    } catch (const Error&) {
        return 0;
    }
}

void FormKeypad::Run(const std::string& sPrompt, const Variant& vDefault, bool wholeNumber, bool isUnsigned) {
    // The default's text is both the starting value and the value that Cancel restores.
    mValue = TextOf(vDefault);
    mDefault = mValue;
    mWholeNumber = wholeNumber;
    mUnsigned = isUnsigned;
    lblPrompt.SetCaption(sPrompt);
    // Modes are applied here for a form that is already loaded, and LayOut applies them again at
    // load.
    ApplyModes();
    ShowValue();
    Show(true);
}

void FormKeypad::AppendDigit(char digit) {
    // For example, pressing 0 on empty text gives "0", which is cleared, while "-" followed by 0
    // gives "-0", which stays.
    mValue += digit;
    // A lone leading zero is dropped; "-0" and zeros after the separator stay.
    if (mValue == "0")
        mValue.clear();
    ShowValue();
}

void FormKeypad::AppendSeparator() {
    const char separator = modUtilities::DecimalSeparator();
    // A second separator is refused with a beep.
    if (mValue.find(separator) != std::string::npos) {
        platform::Service<platform::System>().Beep();
        return;
    }
    mValue += separator;
    ShowValue();
}

void FormKeypad::ToggleSign() {
    // For example, "12" becomes "-12" and then "12" again when the front '-' is erased.
    if (mValue.find('-') == std::string::npos)
        mValue.insert(mValue.begin(), '-');
    else
        mValue.erase(0, 1);
    ShowValue();
}

void FormKeypad::DeleteLast() {
    // Every key appends one byte, so popping one byte undoes one key press.
    if (!mValue.empty())
        mValue.pop_back();
    ShowValue();
}

void FormKeypad::Clear() {
    mValue.clear();
    ShowValue();
}

void FormKeypad::Enter() {
    // Enter on empty text yields "0".
    if (mValue.empty())
        mValue.assign(1, '0');
    UnloadForm();
}

void FormKeypad::Cancel() {
    // Cancel returns the default, or "0" when no default was given.
    if (mDefault.empty())
        mDefault.assign(1, '0');
    mValue = mDefault;
    UnloadForm();
}

void FormKeypad::ShowValue() {
    // In secure mode, each character is shown as one '*'.
    lblNumber.SetCaption(mSecure ? std::string(mValue.size(), '*') : mValue);
}

void FormKeypad::ApplyModes() {
    // Whole-number mode disables the separator key, and unsigned mode disables the sign key.
    cmdPeriod.SetEnabled(!mWholeNumber);
    cmdSign.SetEnabled(!mUnsigned);
}

void FormKeypad::LayOut() {
    modUtilities::ApplySystemFont(*this);
    SetCaption(modStringRes::ResString(CaptionText));
    // The separator key shows the same locale character that AppendSeparator appends.
    cmdPeriod.SetCaption(std::string(1, modUtilities::DecimalSeparator()));
    cmdDel.SetCaption(modStringRes::ResString(DelText));
    cmdClear.SetCaption(modStringRes::ResString(ClearText));
    cmdEnter.SetCaption(modStringRes::ResString(texts::Enter));
    cmdCancel.SetCaption(modStringRes::ResString(texts::Cancel));

    const platform::Screen& screen = platform::Service<platform::Screen>();
    ScreenRes sizes;
    sizes.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    sizes.SetTouchScreen(true);
    const int32_t w = sizes.CmdButtonWidth();
    const int32_t h = sizes.CmdButtonHeight();
    // Every command button gets touch sizes before it is placed.
    for (forms::Control* control : ControlsOfKind(forms::ControlKind::CommandButton))
        sizes.SetCommand(static_cast<forms::CommandButton&>(*control));

    // For example, with w = 1200, column(3) = 120 + 3 * 1320 = 4080.
    const auto column = [w](int c) { return GridLeft + c * (w + Gap); };
    const auto row = [h](int r) { return GridTop + r * (h + Gap); };
    // Rows from the top; column 4 holds Clear, Del and the tall Enter.
    const std::array<std::array<forms::CommandButton*, 3>, 4> grid = {{
        {&cmdSeven, &cmdEight, &cmdNine},
        {&cmdFour, &cmdFive, &cmdSix},
        {&cmdOne, &cmdTwo, &cmdThree},
        {&cmdZero, &cmdPeriod, &cmdSign},
    }};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid[static_cast<size_t>(r)][static_cast<size_t>(c)]->Move(column(c), row(r), w, h);
    cmdClear.Move(column(3), row(0), w, h);
    cmdDel.Move(column(3), row(1), w, h);
    // Enter starts at row 2 and reaches down past row 3.
    cmdEnter.Move(column(3), row(2), w, 2 * h + 135);

    // The width 600 is the 120 left margin plus three 120 gaps plus a 120 right margin.
    const int32_t innerWidth = 4 * w + 600;
    SetScaleWidth(innerWidth);
    // The grid's bottom is 1380 + 4 * (h + 120), and one more 120 gap puts Cancel at 4h + 1980.
    const int32_t cancelTop = 4 * h + 1980;
    // Cancel is three keys wide and centred.
    cmdCancel.Move((innerWidth - 3 * w) / 2, cancelTop, 3 * w, h);

    // The width 4w + 360 matches the grid: four keys and three gaps.
    lblPrompt.Move(GridLeft, PromptTop, 4 * w + 360, PromptHeight);
    picNumber.Move(GridLeft, NumberTop, 4 * w + 360, NumberHeight);
    lblNumber.Move(60, 0, 4 * w + 160, NumberHeight - 30);
    // The form ends one gap below Cancel.
    SetScaleHeight(cancelTop + h + Gap);
    modUtilities::CentreForm(*this);
    ApplyModes();
    lblNumber.SetCaption("");
}

} // namespace tolvane
