/*
 * Starts and stops the window system's repeating timer for a Timer control. Realising the control,
 * or changing Interval or Enabled while it has a peer, stops any running timer and starts a new
 * one, so the count begins again. The timer id is the only link to the window system, and 0 means
 * no timer runs.
 */
#include "forms/Timer.h"

#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/WindowSystem.h"

namespace tolvane::forms {

Timer::~Timer() {
    Stop();
}

void Timer::SetInterval(int32_t value) {
    Touch();
    // Checked before storing, so a rejected value leaves the old interval in place.
    if (value < 0 || value > 65535)
        Raise(err::InvalidPropertyValue, "Forms", "Interval of " + DisplayName() + " must be 0 to 65535");
    mInterval = value;
    Changed(Property::Value);
}

void Timer::OnChanged(Property property) {
    if ((property == Property::Value || property == Property::Enabled) && GetPeer())
        Restart();
}

void Timer::Restart() {
    Stop();
    // A disabled timer or an interval of 0 leaves no timer running.
    if (!Enabled() || mInterval == 0)
        return;
    mTimerId = CurrentWindowSystem().StartTimer(mInterval, [this] { Tick(); });
}

void Timer::Stop() noexcept {
    // Without an installed window system, the id is only cleared.
    if (mTimerId != 0 && HasWindowSystem())
        CurrentWindowSystem().StopTimer(mTimerId);
    mTimerId = 0;
}

} // namespace tolvane::forms
