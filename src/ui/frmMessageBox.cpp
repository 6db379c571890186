/*
 * Builds a message box from an options word and shows it modally, returning the code of the button
 * pressed. Initialize keeps a fixed order: buttons first, since the default choice and the button
 * row depend on their number; the icon before the text, since it moves the message's left edge;
 * text sizing before placing the buttons, which hang from the form's bottom right. Each button
 * keeps its code as text in its tag; a click stores it and unloads the form.
 */
#include "ui/frmMessageBox.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "automation/Conversions.h"
#include "forms/GrowToText.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/WindowUtilities.h"
#include "ui/MessageBox.h"
#include "ui/Pictures.h"

namespace tolvane {

namespace {

// One button of a set: the text id of its caption and the code Initialize returns when it is
// pressed.
struct MessageButton {
    int32_t captionText;
    int16_t code;
};

// Button sets 0 to 5, left to right: caption text and returned code.
constexpr MessageButton Ok[] = {{texts::Ok, 1}};
constexpr MessageButton OkCancel[] = {{texts::Ok, 1}, {texts::Cancel, 2}};
constexpr MessageButton AbortRetryIgnore[] = {{110090, 3}, {110091, 4}, {110092, 5}};
constexpr MessageButton YesNoCancel[] = {{110006, 6}, {110007, 7}, {texts::Cancel, 2}};
constexpr MessageButton YesNoSet[] = {{110006, 6}, {110007, 7}};
constexpr MessageButton RetryCancel[] = {{110091, 4}, {texts::Cancel, 2}};

std::span<const MessageButton> ButtonSet(int16_t set) {
    switch (set) {
    case 1:
        return OkCancel;
    case 2:
        return AbortRetryIgnore;
    case 3:
        return YesNoCancel;
    case 4:
        return YesNoSet;
    case 5:
        return RetryCancel;
    default:
        // Unused set values still get a button that closes the box.
        return Ok;
    }
}

constexpr int16_t CancelCode = 2;
constexpr int16_t YesCode = 6;
constexpr int16_t YesNoOptions = 4;

// Designed geometry.
constexpr int32_t IconLeft = 180;
constexpr int32_t IconTop = 360;
constexpr int32_t IconSize = 510;
constexpr int32_t MessageLeft = 1020;
constexpr int32_t MessageTop = 120;
constexpr int32_t TemplateWidth = 1275;
constexpr int32_t TemplateHeight = 345;

// Gaps of the layout.
constexpr int32_t Margin = 150;
constexpr int32_t MinimumButtonRow = 3700;
constexpr int32_t ScreenAllowance = 3000;
constexpr int32_t ButtonBand = 300;
constexpr int32_t MinimumHeight = 1080;
constexpr int32_t ButtonBottomGap = 450;

} // namespace

frmMessageBox::frmMessageBox()
    : Form("frmMessageBox"), imgIcon(Add<forms::Image>("imgIcon")),
      lblMessage(Add<forms::Label>("lblMessage")), cmdButton(*this, "cmdButton"),
      tmrMessages(Add<forms::Timer>("tmrMessages")) {
    SetBorderStyle(forms::border::FixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    imgIcon.Move(IconLeft, IconTop, IconSize, IconSize);
    lblMessage.Move(MessageLeft, MessageTop, 4000, 600);
    lblMessage.SetWordWrap(true);
    // Index 0 is a hidden template; loaded buttons start at 1, and SizeToText reads the template's
    // width and height for the button row and band.
    forms::CommandButton& templateButton = cmdButton.Add(0);
    templateButton.Move(0, 0, TemplateWidth, TemplateHeight);
    templateButton.SetVisible(false);
    tmrMessages.SetInterval(PumpIntervalMs);
    // Lets host callbacks and other pending messages run while the operator has not answered.
    tmrMessages.Tick = [] { forms::CurrentWindowSystem().DoEvents(); };
    Load = [this] { modUtilities::ApplySystemFont(*this); };
    Activate = [this] { OnActivate(); };
}

int16_t frmMessageBox::Initialize(const std::string& sText, int16_t iOptions, const std::string& sTitle,
                                  bool bTouch) {
    const platform::Screen& screen = platform::Service<platform::Screen>();
    try {
        mScreen.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    } catch (const Error&) {
        // The box must be able to report any failure, also that of the host's context server: the
        // sizes are in place without it.
    }
    // Touch mode is forced on in mScreen; mTouch alone decides whether its touch sizes reach the
    // buttons and text.
    mScreen.SetTouchScreen(true);
    mTouch = bTouch;
    mButtonCount = 0;
    mHasIcon = false;
    SetCaption(sTitle);
    // The options word splits into three fields: 292, say, gives button set 292 & 15 = 4 (Yes,
    // No), icon 292 & 240 = 32 (Question) and default 292 & 768 = 256, the second button.
    CreateButtons(static_cast<int16_t>(iOptions & ButtonSetMask));
    ChooseDefaultButton(static_cast<int16_t>(iOptions & DefaultMask));
    ShowIcon(static_cast<int16_t>(iOptions & IconMask));
    SizeToText(sText);
    ArrangeButtons();
    CenterOnScreen();
    lblMessage.SetCaption(sText);
    modMessageBox::NotifyMessageShown(sTitle, sText);
    Show(true);
    return mReturnCode;
}

void frmMessageBox::Display(const std::string& sText, const std::string& sTitle) {
    Initialize(sText, 0, sTitle, false);
}

bool frmMessageBox::YesNo(const std::string& sText, const std::string& sTitle) {
    return Initialize(sText, YesNoOptions, sTitle, false) == YesCode;
}

void frmMessageBox::CreateButtons(int16_t buttonSet) {
    for (const MessageButton& button : ButtonSet(buttonSet))
        AddButton(button.captionText, button.code);
    std::vector<forms::Control*> buttons;
    for (int16_t index : cmdButton.Indexes()) {
        if (mTouch)
            mScreen.SetCommand(cmdButton(index));
        buttons.push_back(&cmdButton(index));
    }
    // A caption longer than the size gives (German at touch size) widens every button alike.
    forms::GrowToWidest(buttons);
}

void frmMessageBox::AddButton(int32_t captionText, int16_t code) {
    ++mButtonCount;
    forms::CommandButton& button = cmdButton.Load(mButtonCount);
    button.SetVisible(true);
    button.SetCaption(modStringRes::ResString(captionText));
    button.SetTag(std::to_string(code));
    // Only the button with code 2 is marked as cancel, so sets without Cancel have none.
    if (code == CancelCode)
        button.SetCancel(true);
    button.Click = [this, index = mButtonCount] { OnButton(index); };
}

void frmMessageBox::ChooseDefaultButton(int16_t defaultField) {
    mDefaultButton = 1;
    // 256 picks the second and 512 the third button only where that many exist; 768, or a field
    // naming a missing button, keeps the first.
    if (defaultField == 256 && mButtonCount >= 2)
        mDefaultButton = 2;
    else if (defaultField == 512 && mButtonCount >= 3)
        mDefaultButton = 3;
}

void frmMessageBox::ShowIcon(int16_t iconField) {
    std::string_view picture;
    switch (iconField) {
    case 16:
        picture = pictures::Critical;
        break;
    case 32:
        picture = pictures::Question;
        break;
    case 48:
        picture = pictures::Exclamation;
        break;
    case 64:
        picture = pictures::Information;
        break;
    // Any other field, including 0, leaves no icon, and the text then starts at the left margin.
    default:
        imgIcon.SetVisible(false);
        return;
    }
    imgIcon.SetPicture(std::string(picture));
    imgIcon.SetVisible(true);
    mHasIcon = true;
}

void frmMessageBox::SizeToText(const std::string& text) {
    const platform::Screen& screen = platform::Service<platform::Screen>();
    const int32_t tpx = screen.TwipsPerPixelX();
    const int32_t widthLimit = screen.WidthTwips() - ScreenAllowance;
    const int32_t top = MessageTop;
    const forms::CommandButton& templateButton = cmdButton(0);
    const int32_t buttonRow =
        std::max(mButtonCount * (templateButton.Width() + Margin) + Margin, MinimumButtonRow);

    if (mTouch) {
        SetFontSize(mScreen.LabelFontSize());
        lblMessage.SetFontSize(mScreen.LabelFontSize());
    } else {
        SetFontSize(lblMessage.Font().Size);
    }
    forms::WindowSystem& ws = forms::CurrentWindowSystem();
    // Measured text plus four pixels; then widened to fill a button row of at least 3700 twips and
    // capped at the screen width less 3000.
    int32_t width = ws.MeasureText(Font(), text).Width + 4 * tpx;
    const int32_t left = mHasIcon ? imgIcon.Left() + imgIcon.Width() + Margin : Margin;
    // With the icon as placed, left is 180 + 510 + 150 = 840; two buttons of 1275 need 2 x 1425 +
    // 150 = 3000, raised to 3700, so a narrower text gets width 3700 - 300 = 3400.
    if (width + left + Margin < buttonRow)
        width = buttonRow - 2 * Margin;
    if (widthLimit < left + width + Margin)
        width = widthLimit - left - Margin;

    const int32_t frameAllowance = (Height() - ScaleHeight()) + top;
    // Wraps at whole pixels only: 3407 twips at 15 per pixel wraps at 3405.
    const int32_t wrapWidth = width / tpx * tpx;
    const int32_t messageHeight = ws.WrappedTextHeight(Font(), text, wrapWidth) + frameAllowance;
    const int32_t band = templateButton.Height() + ButtonBand;
    SetWidth(left - Margin + width + 2 * Margin);
    // When message plus band is under 1080, the whole 1080 is added instead of the band, so a
    // short message still gets a 1080-twip strip below it.
    SetHeight(messageHeight + band < MinimumHeight ? messageHeight + MinimumHeight : messageHeight + band);
    lblMessage.Move(left, top, width, messageHeight);
    // Centres the icon against the message height, never above the top of the message.
    if (mHasIcon)
        imgIcon.SetTop(std::max((messageHeight - imgIcon.Height()) / 2 - top, top));
}

void frmMessageBox::ArrangeButtons() {
    const forms::CommandButton& first = cmdButton(1);
    const int32_t step = first.Width() + Margin;
    // Buttons are right-aligned and step by the first one's width, which GrowToWidest made common:
    // on a 4000-wide form with 1275-wide buttons the last starts at 2575 and the one before at
    // 1150.
    const int32_t lastLeft = Width() - first.Width() - Margin;
    for (int16_t i = 1; i <= mButtonCount; ++i) {
        forms::CommandButton& button = cmdButton(i);
        button.SetTop(Height() - button.Height() - ButtonBottomGap);
        button.SetLeft(lastLeft - (mButtonCount - i) * step);
    }
}

void frmMessageBox::CenterOnScreen() {
    modUtilities::CentreForm(*this);
}

void frmMessageBox::OnActivate() {
    forms::CommandButton& button = cmdButton(mDefaultButton);
    // The default is set on activation, once the buttons exist, and focus moves to it.
    button.SetDefault(true);
    button.SetFocus();
    SetTopmost(true);
}

void frmMessageBox::OnButton(int16_t index) {
    // Turns the tag text from AddButton back into the code.
    mReturnCode = CInt(Variant(cmdButton(index).Tag()));
    UnloadForm();
}

} // namespace tolvane
