#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A single-line (or multi-line) edit field. Selection positions count characters, not bytes.
class TextBox : public ControlOf<TextBox, ControlKind::TextBox> {
public:
    TextBox(Form& form, std::string name, int16_t index);

    bool IsFocusable() const noexcept override { return true; }

    const std::string& Text() const { return Touch(), mText; }
    // Fires Change when the text differs; the caret moves to the end.
    void SetText(std::string value);
    // Limit for typed text in characters; 0 means none. Text set by code is not cut.
    int32_t MaxLength() const { return Touch(), mMaxLength; }
    void SetMaxLength(int32_t value);
    // A locked box shows its text but the operator cannot change it.
    bool Locked() const { return Touch(), mLocked; }
    void SetLocked(bool value);
    bool MultiLine() const { return Touch(), mMultiLine; }
    void SetMultiLine(bool value);
    const std::string& PasswordChar() const { return Touch(), mPasswordChar; }
    void SetPasswordChar(std::string value);

    int32_t SelStart() const { return Touch(), mSelStart; }
    void SetSelStart(int32_t value);
    int32_t SelLength() const { return Touch(), mSelLength; }
    void SetSelLength(int32_t value);
    std::string SelText() const;
    // Replaces the selection (fires Change) and puts the caret after the new text.
    void SetSelText(std::string_view value);

    Event<> Change;

private:
    int32_t mMaxLength = 0;
    bool mLocked = false;
    bool mMultiLine = false;
    std::string mPasswordChar;
    int32_t mSelStart = 0;
    int32_t mSelLength = 0;
};

} // namespace tolvane::forms
