#pragma once

#include <functional>
#include <string>

#include "forms/Controls.h"

namespace tolvane::forms::demo {

using Log = std::function<void(const std::string&)>;

// A small modal question with Yes and No.
class ConfirmForm : public Form {
public:
    ConfirmForm(Log log, std::string question);

    bool Confirmed() const noexcept { return mConfirmed; }

    Label& lblQuestion;
    CommandButton& cmdYes;
    CommandButton& cmdNo;

private:
    Log mLog;
    bool mConfirmed = false;
};

// A demonstration form: a numeric field, an option group in a frame, a check box, a list and OK/Cancel.
// OK asks for confirmation in a modal ConfirmForm before it closes the form.
class DemoForm : public Form {
public:
    explicit DemoForm(Log log);

    // Called with each form when it is activated, so that a caller can draw it.
    std::function<void(Form&)> OnFormShown;
    // What was confirmed, taken before the form unloads (reading a control afterwards would load it again).
    const std::string& Summary() const noexcept { return mSummary; }

    Label& lblValue;
    TextBox& txtValue;
    Frame& fraMode;
    ControlArray<OptionButton> optMode;
    CheckBox& chkVerbose;
    ListView& lvItems;
    CommandButton& cmdOK;
    CommandButton& cmdCancel;

private:
    void OnOK();
    Log mLog;
    std::string mSummary;
};

} // namespace tolvane::forms::demo
