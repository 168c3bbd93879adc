/*
 * Turns present times into waits: a claimed vsync is watched first, and once pacing, frame starts
 * stay at least one period apart.
 */
#include "engine/app/VFramePacer.h"

#include <algorithm>

VFramePacer::VFramePacer(double refreshPeriod, bool swapsWait)
    : period(refreshPeriod > 0.0 ? refreshPeriod : 0.0), pacing(period > 0.0 && !swapsWait)
{
}

double VFramePacer::FramePresented(double now)
{
    if (period <= 0.0)
        return 0.0;
    if (!pacing)
    {
        fastSwaps = lastSwap >= 0.0 && now - lastSwap < period / 2.0 ? fastSwaps + 1 : 0;
        lastSwap = now;
        if (fastSwaps < kFastSwapsToDistrust)
            return 0.0;
        pacing = true;
    }
    if (lastStart < 0.0)
        lastStart = now;
    // With period 0.016, a start at 1.000 and a present at 1.010, next is 1.016 and the wait
    // 0.006.
    const double next = std::max(now, lastStart + period);
    lastStart = next;
    return next - now;
}
