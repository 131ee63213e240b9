#pragma once

#include <functional>

namespace tevano {

// A form timer: the app drives enabled timers with a real clock, tests call Tick() by hand.
class FormTimer {
public:
    FormTimer(int interval, bool enabled) : Interval(interval), Enabled(enabled) {}

    void Tick() {
        if (Enabled && OnTick) OnTick();
    }

    int Interval;
    bool Enabled;
    std::function<void()> OnTick;
};

}  // namespace tevano
