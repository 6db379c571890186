#pragma once

#include "forms/Control.h"

namespace tolvane::forms {

// Raises its Timer event (Tick) every Interval milliseconds while it is enabled, its interval is not 0 and
// its form is loaded. Changing Interval or Enabled restarts the count.
class Timer : public ControlOf<Timer, ControlKind::Timer> {
public:
    Timer(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}
    Timer(const Timer& other) : ControlOf(other), Tick(other.Tick), mInterval(other.mInterval) {}
    ~Timer() override;

    int32_t Interval() const { return Touch(), mInterval; }
    // 0 to 65535 milliseconds; error 380 otherwise.
    void SetInterval(int32_t value);
    bool Running() const noexcept { return mTimerId != 0; }

    // The Timer event.
    Event<> Tick;

private:
    void OnChanged(Property property) override;
    void OnRealised() override { Restart(); }
    void OnUnrealised() override { Stop(); }
    void Restart();
    void Stop() noexcept;

    int32_t mInterval = 0;
    uint32_t mTimerId = 0;
};

} // namespace tolvane::forms
