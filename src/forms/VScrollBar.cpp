/*
 * Keeps a vertical scroll bar's value within the span between Min and Max, in either order.
 * Setting Min or Max first notifies the peer, then pulls the value into the new range through
 * SetValue, which may fire Change. Code that sets Value outside the range raises 380. The
 * operator's thumb position is instead clamped silently and fires Scroll, then Change.
 */
#include "forms/VScrollBar.h"

#include <algorithm>

#include "automation/Error.h"

namespace tolvane::forms {

int16_t VScrollBar::Clamp(int32_t value) const noexcept {
    // Example: Min 10 and Max 0 give low 0 and high 10, so Clamp(15) returns 10.
    const int32_t low = std::min(mMin, mMax);
    const int32_t high = std::max(mMin, mMax);
    return static_cast<int16_t>(std::clamp(value, low, high));
}

void VScrollBar::SetMin(int16_t value) {
    Touch();
    mMin = value;
    Changed(Property::Value);
    SetValue(Clamp(mValue));
}

void VScrollBar::SetMax(int16_t value) {
    Touch();
    mMax = value;
    Changed(Property::Value);
    SetValue(Clamp(mValue));
}

void VScrollBar::SetValue(int16_t value) {
    Touch();
    if (Clamp(value) != value)
        Raise(err::InvalidPropertyValue, "Forms",
              "Value " + std::to_string(value) + " is outside the range of " + DisplayName());
    const bool differs = value != mValue;
    mValue = value;
    Changed(Property::Value);
    if (differs && Firing())
        Change();
}

void VScrollBar::SetSmallChange(int16_t value) {
    Touch();
    if (value < 1)
        Raise(err::InvalidPropertyValue, "Forms", "SmallChange of " + DisplayName() + " must be positive");
    mSmallChange = value;
}

void VScrollBar::SetLargeChange(int16_t value) {
    Touch();
    if (value < 1)
        Raise(err::InvalidPropertyValue, "Forms", "LargeChange of " + DisplayName() + " must be positive");
    mLargeChange = value;
}

void VScrollBar::Step(int32_t delta) {
    Touch();
    // With Min above Max, a positive delta lowers the value, so it still moves toward Max.
    const int32_t direction = mMax >= mMin ? 1 : -1;
    SetValue(Clamp(mValue + direction * delta));
}

void VScrollBar::OnScroll(int16_t value) {
    const int16_t clamped = Clamp(value);
    // Dragging to the current value fires no events.
    if (clamped == mValue)
        return;
    mValue = clamped;
    Changed(Property::Value);
    Scroll();
    Change();
}

} // namespace tolvane::forms
