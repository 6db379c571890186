#pragma once

#include <string>

#include "forms/Controls.h"

namespace tolvane {

// The system's plain message box: the text and an OK button, titled with the program's name, in the
// system's own sizes and wording rather than the server's localized, touch-sized box.
class frmSystemMessage : public forms::Form {
public:
    frmSystemMessage();

    // Shows the text modally until the operator presses OK.
    void Display(const std::string& sText);

    forms::Label& lblMessage;
    forms::CommandButton& cmdOK;

private:
    void LayOut(const std::string& text);
};

// Shows `text` in a plain system message box with an OK button and waits for the operator.
void ShowSystemMessage(const std::string& text);

} // namespace tolvane
