/*
 * Turns a screen width into a resolution class, and from it into button and font sizes that a
 * dialog applies to its controls. Initialize must run first: it picks the class, sets the base
 * sizes and switches touch mode on. After that the getters return touch sizes scaled by the
 * aspects or, in desk mode, fixed compact sizes. SetAllLabels and SetAllCommands walk a form's
 * controls and apply those sizes.
 */
#include "ui/ScreenRes.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Controls.h"
#include "host/ContextServer.h"

namespace tolvane {

namespace {

constexpr int32_t DeskButtonWidth = 1200;
constexpr int32_t DeskButtonHeight = 360;
constexpr int16_t DeskFontSize = 8;
constexpr int16_t DeskTitleFontSize = 10;

int16_t Rounded(double value) {
    return static_cast<int16_t>(RoundHalfEven(value));
}

// Scales in float and rounds to whole twips; for example base 1031 with aspect 1.2 gives 1237.2,
// so 1237.
int32_t Scaled(int16_t base, float aspect) {
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(static_cast<float>(base) * aspect)));
}

bool TakesLabelFont(forms::ControlKind kind) {
    using forms::ControlKind;
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return true;
    default:
        return false;
    }
}

} // namespace

void ScreenRes::Initialize(int32_t iScreenWidth, int16_t iScreenTwips) {
    if (iScreenTwips == 0)
        Raise(err::DivisionByZero, "ScreenRes.Initialize");
    // Twips over twips per pixel gives pixels: 12000 / 15 is 800, the second class; any width
    // other than exactly 640 or 800 falls to the third.
    mScreenWidthPix = static_cast<int32_t>(RoundHalfEven(static_cast<double>(iScreenWidth) / iScreenTwips));
    mXAspect = 1.0f;
    mYAspect = 1.0f;
    bool askHost = false;
    if (mScreenWidthPix == 640) {
        mScaleFactor = 1.0f;
        mCmdFontSize = 8;
        mTitleFontSize = 18;
        mLabelFontSize = 10;
    } else if (mScreenWidthPix == 800) {
        // These factors scale the bases below: with 1.25 the command base becomes 1031 x 675 and
        // the picture base 3000 x 1050; with 1.6, 1320 x 864 and 3840 x 1344.
        mScaleFactor = 1.25f;
        mCmdFontSize = 12;
        mTitleFontSize = 22;
        mLabelFontSize = 10;
    } else {
        mScaleFactor = 1.6f;
        mCmdFontSize = 14;
        mTitleFontSize = 28;
        mLabelFontSize = 12;
        askHost = true;
    }
    // The base sizes do not depend on the host, so they are in place even when the host fails below.
    mCmdBaseWidth = Rounded(825.0f * mScaleFactor);
    mCmdBaseHeight = Rounded(540.0f * mScaleFactor);
    mPicBaseWidth = Rounded(2400.0f * mScaleFactor);
    mPicBaseHeight = Rounded(840.0f * mScaleFactor);
    mTouchScreen = true;
    // Only the third class asks the host; with a machine context it keeps its larger command font
    // but takes the second class's title and label fonts.
    if (askHost && host::ContextServer::HasMachineContext()) {
        mTitleFontSize = 22;
        mLabelFontSize = 10;
    }
}

int32_t ScreenRes::CmdButtonWidth() const {
    return mTouchScreen ? Scaled(mCmdBaseWidth, mXAspect) : DeskButtonWidth;
}

int32_t ScreenRes::CmdButtonHeight() const {
    return mTouchScreen ? Scaled(mCmdBaseHeight, mYAspect) : DeskButtonHeight;
}

int16_t ScreenRes::CmdButtonFontSize() const noexcept {
    return mTouchScreen ? mCmdFontSize : DeskFontSize;
}

int16_t ScreenRes::LabelFontSize() const noexcept {
    return mTouchScreen ? mLabelFontSize : DeskFontSize;
}

int16_t ScreenRes::TitleFontSize() const noexcept {
    return mTouchScreen ? mTitleFontSize : DeskTitleFontSize;
}

// Picture buttons scale in desk mode too; only command sizes and fonts switch between the two
// modes.
int32_t ScreenRes::PicButtonWidth() const {
    return Scaled(mPicBaseWidth, mXAspect);
}

int32_t ScreenRes::PicButtonHeight() const {
    return Scaled(mPicBaseHeight, mYAspect);
}

void ScreenRes::SetLabel(forms::Control& control) const {
    control.SetFontSize(LabelFontSize());
}

void ScreenRes::SetCommand(forms::CommandButton& button) const {
    button.SetFontSize(CmdButtonFontSize());
    button.SetWidth(CmdButtonWidth());
    button.SetHeight(CmdButtonHeight());
}

void ScreenRes::SetAllLabels(forms::Form& form) const {
    for (forms::Control* control : form.Controls())
        if (TakesLabelFont(control->Kind()))
            SetLabel(*control);
}

void ScreenRes::SetAllCommands(forms::Form& form) const {
    for (forms::Control* control : form.ControlsOfKind(forms::ControlKind::CommandButton))
        SetCommand(static_cast<forms::CommandButton&>(*control));
}

} // namespace tolvane
