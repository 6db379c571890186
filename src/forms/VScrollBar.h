#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// A vertical scroll bar. Min may exceed Max (the bar then runs the other way).
class VScrollBar : public ControlOf<VScrollBar, ControlKind::VScrollBar> {
public:
    VScrollBar(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}

    bool IsFocusable() const noexcept override { return true; }

    int16_t Min() const { return Touch(), mMin; }
    void SetMin(int16_t value);
    int16_t Max() const { return Touch(), mMax; }
    void SetMax(int16_t value);
    int16_t Value() const { return Touch(), mValue; }
    // Fires Change when the value changes; error 380 outside Min..Max.
    void SetValue(int16_t value);
    int16_t SmallChange() const { return Touch(), mSmallChange; }
    void SetSmallChange(int16_t value);
    int16_t LargeChange() const { return Touch(), mLargeChange; }
    void SetLargeChange(int16_t value);
    // Moves the value by `delta` toward Max (negative: toward Min), clamped to the range.
    void Step(int32_t delta);

    // The operator drags the thumb: Scroll while it moves, Change when it is let go.
    void OnScroll(int16_t value);

    Event<> Change;
    Event<> Scroll;

private:
    int16_t Clamp(int32_t value) const noexcept;

    int16_t mMin = 0;
    int16_t mMax = 32767;
    int16_t mValue = 0;
    int16_t mSmallChange = 1;
    int16_t mLargeChange = 1;
};

} // namespace tolvane::forms
