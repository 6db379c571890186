#pragma once

#include <cstdint>

namespace tolvane::forms {
class CommandButton;
class Control;
class Form;
} // namespace tolvane::forms

namespace tolvane {

// Button and font sizes of one dialog, from the screen's width in pixels and whether the dialog runs
// in touch (large-format) mode. Desk mode forces one compact button size and small fonts; touch mode
// derives larger sizes from the resolution class of the screen.
class ScreenRes {
public:
    // iScreenWidth is the screen width in twips and iScreenTwips the twips per pixel horizontally.
    // The width is 32-bit on purpose: today's screens exceed 32767 twips. Sets TouchScreen to true.
    // Error 11 for 0 twips per pixel; a failure to reach the host's context server (third class
    // only) is raised to the caller, with every size already computed.
    void Initialize(int32_t iScreenWidth, int16_t iScreenTwips);

    bool TouchScreen() const noexcept { return mTouchScreen; }
    void SetTouchScreen(bool value) noexcept { mTouchScreen = value; }
    // A value of 0 or below is stored as 1.
    float XAspect() const noexcept { return mXAspect; }
    void SetXAspect(float value) noexcept { mXAspect = value <= 0 ? 1.0f : value; }
    float YAspect() const noexcept { return mYAspect; }
    void SetYAspect(float value) noexcept { mYAspect = value <= 0 ? 1.0f : value; }
    float SCALEFACTOR() const noexcept { return mScaleFactor; }
    int32_t ScreenWidthPix() const noexcept { return mScreenWidthPix; }

    int32_t CmdButtonWidth() const;
    int32_t CmdButtonHeight() const;
    int16_t CmdButtonFontSize() const noexcept;
    int16_t LabelFontSize() const noexcept;
    int16_t TitleFontSize() const noexcept;
    int32_t PicButtonWidth() const;
    int32_t PicButtonHeight() const;

    void SetLabel(forms::Control& control) const;
    void SetCommand(forms::CommandButton& button) const;
    // Labels, frames, text boxes, combo boxes, check boxes and option buttons take LabelFontSize.
    void SetAllLabels(forms::Form& form) const;
    // Every command button as SetCommand.
    void SetAllCommands(forms::Form& form) const;

private:
    int32_t mScreenWidthPix = 0;
    float mScaleFactor = 1.0f;
    float mXAspect = 1.0f;
    float mYAspect = 1.0f;
    bool mTouchScreen = false;
    int16_t mCmdFontSize = 8;
    int16_t mTitleFontSize = 18;
    int16_t mLabelFontSize = 10;
    int16_t mCmdBaseWidth = 825;
    int16_t mCmdBaseHeight = 540;
    int16_t mPicBaseWidth = 2400;
    int16_t mPicBaseHeight = 840;
};

} // namespace tolvane
