#pragma once

#include <cstdint>
#include <vector>

#include "forms/Types.h"

namespace tolvane::forms {

class Control;
class Form;

// The geometry and fonts of a form and of every control it holds at one moment, so that a dialog can
// lay itself out again from there (one that tries its large sizes first and, when they do not fit the
// screen, smaller ones). Controls unloaded after the snapshot must not be restored: take it after the
// form has loaded the controls it keeps.
class LayoutSnapshot {
public:
    explicit LayoutSnapshot(Form& form);
    void Restore() const;

private:
    struct Placed {
        Control* control;
        int32_t left, top, width, height;
        Font font;
    };
    Form& mForm;
    int32_t mWidth, mHeight;
    Font mFont;
    std::vector<Placed> mControls;
};

} // namespace tolvane::forms
