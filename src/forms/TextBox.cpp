/*
 * Keeps an edit field's text and its selection, held as a start and a length in characters that
 * the setters clamp to the text. SelText and SetSelText convert these character counts into byte
 * offsets in the stored string. Each setter reports the property group it changes through Changed.
 * Change fires only when the text really differs and events are firing.
 */
#include "forms/TextBox.h"

#include <algorithm>
#include <utility>

#include "automation/Error.h"
#include "platform/Text.h"

namespace tolvane::forms {

TextBox::TextBox(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {
    SetBorderStyle(border::FixedSingle);
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}

void TextBox::SetText(std::string value) {
    Touch();
    // Compared before the move. Setting the same text still resets the caret and reports Text, but
    // it fires no Change.
    const bool differs = value != mText;
    mText = std::move(value);
    // Puts the caret at the end with nothing selected: "abc" gives SelStart 3 and SelLength 0.
    mSelStart = CharCount(mText);
    mSelLength = 0;
    Changed(Property::Text);
    if (differs && Firing())
        Change();
}

void TextBox::SetMaxLength(int32_t value) {
    Touch();
    // A negative value raises before any state changes. Zero is allowed and means no limit.
    if (value < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative MaxLength for " + DisplayName());
    mMaxLength = value;
    Changed(Property::Style);
}

void TextBox::SetLocked(bool value) {
    Touch();
    mLocked = value;
    Changed(Property::Style);
}

void TextBox::SetMultiLine(bool value) {
    Touch();
    mMultiLine = value;
    Changed(Property::Style);
}

void TextBox::SetPasswordChar(std::string value) {
    Touch();
    // An empty string or one character passes. CharCount counts characters, so a single multi-byte
    // character is accepted.
    if (CharCount(value) > 1)
        Raise(err::InvalidPropertyValue, "Forms",
              "PasswordChar of " + DisplayName() + " must be one character");
    mPasswordChar = std::move(value);
    Changed(Property::Style);
}

void TextBox::SetSelStart(int32_t value) {
    Touch();
    if (value < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative SelStart for " + DisplayName());
    // Values past the end are clamped: with "abc", SetSelStart(10) gives 3. Setting the start
    // always clears the length, so set SelStart before SelLength.
    mSelStart = std::min(value, CharCount(mText));
    mSelLength = 0;
    Changed(Property::Selection);
}

void TextBox::SetSelLength(int32_t value) {
    Touch();
    if (value < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative SelLength for " + DisplayName());
    // Clamped to what remains after SelStart: with "abcde" and SelStart 3, SetSelLength(10) gives
    // 2.
    mSelLength = std::min(value, CharCount(mText) - mSelStart);
    Changed(Property::Selection);
}

std::string TextBox::SelText() const {
    Touch();
    return std::string(CharSlice(mText, mSelStart, mSelLength));
}

void TextBox::SetSelText(std::string_view value) {
    Touch();
    const size_t begin = ByteOffset(mText, mSelStart);
    // The end is found by counting mSelLength characters from begin, not from the start of the
    // text.
    const size_t end = begin + ByteOffset(std::string_view(mText).substr(begin), mSelLength);
    std::string text = mText.substr(0, begin);
    text += value;
    text += mText.substr(end);
    // Example: "abcde" with SelStart 1, SelLength 2 and SetSelText("XYZ") gives "aXYZde" with the
    // caret at 4.
    const int32_t caret = mSelStart + CharCount(value);
    const bool differs = text != mText;
    mText = std::move(text);
    mSelStart = caret;
    mSelLength = 0;
    Changed(Property::Text);
    if (differs && Firing())
        Change();
}

} // namespace tolvane::forms
