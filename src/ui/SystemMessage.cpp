/*
 * Builds a plain dialog with one label and an OK button, sizes it to the text and shows it modally
 * with the program's name as title. The OK button hides the form, which ends the modal show, and
 * ShowSystemMessage then unloads it. Display reports the text to the message observer before
 * showing.
 */
#include "ui/SystemMessage.h"

#include <algorithm>

#include "support/WindowUtilities.h"
#include "ui/ExecutableName.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

constexpr int32_t Margin = 240;
constexpr int32_t ButtonWidth = 1215;
constexpr int32_t ButtonHeight = 375;
constexpr int32_t MinimumTextWidth = 2400;
// The code of the OK button, as the system's box returns it.
constexpr const char* OkCode = "1";

} // namespace

frmSystemMessage::frmSystemMessage()
    : forms::Form("frmSystemMessage"), lblMessage(Add<forms::Label>("lblMessage")),
      cmdOK(Add<forms::CommandButton>("cmdOK")) {
    SetBorderStyle(forms::border::FixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    cmdOK.SetCaption("OK");
    // OK is both default and cancel, so Enter and Escape both close the box.
    cmdOK.SetDefault(true);
    cmdOK.SetCancel(true);
    cmdOK.SetTag(OkCode);
    cmdOK.Click = [this] { Hide(); };
}

void frmSystemMessage::Display(const std::string& sText) {
    SetCaption(ExecutableName());
    lblMessage.SetCaption(sText);
    LayOut(sText);
    modMessageBox::NotifyMessageShown(Caption(), sText);
    Show(true);
}

void frmSystemMessage::LayOut(const std::string& text) {
    forms::WindowSystem& windows = forms::CurrentWindowSystem();
    const forms::TextExtent extent = windows.MeasureText(lblMessage.Font(), text);
    // The label is at least 2400 twips wide, so a short text still gives a box wider than its
    // button.
    const int32_t textWidth = std::max(extent.Width, MinimumTextWidth);
    lblMessage.Move(Margin, Margin, textWidth, extent.Height);
    const int32_t innerWidth = textWidth + 2 * Margin;
    // Centred: a 3000-twip text gives an inner width of 3480 and a button left of (3480 - 1215) /
    // 2 = 1132.
    cmdOK.Move((innerWidth - ButtonWidth) / 2, lblMessage.Top() + lblMessage.Height() + Margin, ButtonWidth,
               ButtonHeight);
    const forms::TextExtent frame = windows.NonClientSize(*this);
    SetWidth(innerWidth + frame.Width);
    SetHeight(cmdOK.Top() + cmdOK.Height() + Margin + frame.Height);
    modUtilities::CentreForm(*this);
}

void ShowSystemMessage(const std::string& text) {
    auto box = forms::NewForm<frmSystemMessage>();
    box->Display(text);
    box->UnloadForm();
}

} // namespace tolvane
