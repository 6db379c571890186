#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A captioned border that groups controls; option buttons inside it form their own group.
class Frame : public ControlOf<Frame, ControlKind::Frame> {
public:
    Frame(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {
        SetBorderStyle(border::FixedSingle);
    }

    const std::string& Caption() const { return Touch(), mText; }
    void SetCaption(std::string value) {
        Touch();
        mText = std::move(value);
        Changed(Property::Text);
    }
};

} // namespace tolvane::forms
