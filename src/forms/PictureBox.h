#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A container that can also show a picture; option buttons inside it form their own group.
class PictureBox : public ControlOf<PictureBox, ControlKind::PictureBox> {
public:
    PictureBox(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {
        SetBorderStyle(border::FixedSingle);
    }

    bool IsFocusable() const noexcept override { return true; }

    // Path or image key of the picture; empty for none.
    const std::string& Picture() const { return Touch(), mPicture; }
    void SetPicture(std::string value) {
        Touch();
        mPicture = std::move(value);
        Changed(Property::Value);
    }

    Event<> Resize;

private:
    void OnChanged(Property property) override {
        if (property == Property::Geometry && Firing())
            Resize();
    }

    std::string mPicture;
};

} // namespace tolvane::forms
