/*
 * Label control with a caption and a word-wrap flag; changing the caption signals a Text change
 * and changing word wrap signals a Style change.
 */
#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

class Label : public ControlOf<Label, ControlKind::Label> {
public:
    Label(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}

    const std::string& Caption() const { return Touch(), mText; }
    void SetCaption(std::string value) {
        Touch();
        mText = std::move(value);
        Changed(Property::Text);
    }
    bool WordWrap() const { return Touch(), mWordWrap; }
    void SetWordWrap(bool value) {
        Touch();
        mWordWrap = value;
        Changed(Property::Style);
    }

private:
    bool mWordWrap = false;
};

} // namespace tolvane::forms
