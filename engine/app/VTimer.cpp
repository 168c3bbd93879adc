/*
 * Turns clock readings into frame steps and sums them into the engine time; lastClock is the base
 * from which the next step is measured.
 */
#include "engine/app/VTimer.h"

#include <chrono>

double IVTimer::ReadClock() const
{
    if (manual)
        return manualClock;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void IVTimer::Update()
{
    const double now = ReadClock();
    double step = lastClock < 0.0 ? 0.0 : now - lastClock;
    lastClock = now;
    if (frozen || step < 0.0)
        step = 0.0;
    // Time above the cap is dropped, not carried over: readings of 10.0 and 13.5 with a cap of 1
    // give a step of 1.
    if (step > maxTimeDiff)
        step = maxTimeDiff;
    timeDiff = static_cast<float>(step);
    time += timeDiff;
}

void IVTimer::SetFrozen(bool value)
{
    frozen = value;
}

void IVTimer::SetMaxTimeDiff(float seconds)
{
    if (seconds > 0.0f)
        maxTimeDiff = seconds;
}

void IVTimer::SetManualClock(bool value)
{
    manual = value;
    // The two clocks have unrelated origins, so the base is read again after the switch.
    lastClock = ReadClock();
    timeDiff = 0.0f;
}

void IVTimer::AdvanceManualClock(double seconds)
{
    manualClock += seconds;
}

void IVTimer::Reset()
{
    time = 0.0;
    timeDiff = 0.0f;
    maxTimeDiff = 1.0f;
    frozen = false;
    lastClock = ReadClock();
}

namespace Vision
{
IVTimer* GetTimer()
{
    static IVTimer timer;
    return &timer;
}
}
