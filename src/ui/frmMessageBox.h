#pragma once

#include <cstdint>
#include <string>

#include "forms/Controls.h"
#include "ui/ScreenRes.h"

namespace tolvane {

// The server's own message box: the classic options word (button set, icon, default button) and
// button codes, captions in the host's language, topmost, messages kept flowing while it waits, and
// touch sizing on request. It has no close box: only its buttons close it.
class frmMessageBox : public forms::Form {
public:
    // Fields of the options word.
    static constexpr int16_t ButtonSetMask = 15;
    static constexpr int16_t IconMask = 240;
    static constexpr int16_t DefaultMask = 768;
    // How often the waiting box lets pending messages run.
    static constexpr int32_t PumpIntervalMs = 250;

    frmMessageBox();

    // Builds, lays out and shows the box modally; the code of the button pressed.
    int16_t Initialize(const std::string& sText, int16_t iOptions, const std::string& sTitle, bool bTouch);
    // The message with an OK button.
    void Display(const std::string& sText, const std::string& sTitle);
    // The question with Yes and No; true for Yes.
    bool YesNo(const std::string& sText, const std::string& sTitle);

    int16_t ButtonCount() const noexcept { return mButtonCount; }

    forms::Image& imgIcon;
    forms::Label& lblMessage;
    forms::ControlArray<forms::CommandButton> cmdButton;
    forms::Timer& tmrMessages;

private:
    void CreateButtons(int16_t buttonSet);
    void AddButton(int32_t captionText, int16_t code);
    void ChooseDefaultButton(int16_t defaultField);
    void ShowIcon(int16_t iconField);
    void SizeToText(const std::string& text);
    void ArrangeButtons();
    void CenterOnScreen();
    void OnActivate();
    void OnButton(int16_t index);

    ScreenRes mScreen;
    int16_t mButtonCount = 0;
    int16_t mDefaultButton = 1;
    bool mHasIcon = false;
    bool mTouch = false;
    int16_t mReturnCode = 0;
};

} // namespace tolvane
