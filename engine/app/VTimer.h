// The engine timer: the frame step and the engine time, both in seconds.
// The frame loop calls Update once per frame; the step is capped at the
// maximum time difference (1 s by default) and is 0 while the timer is
// frozen (the application is in the background), so the engine time stands
// still then. Tests switch to a manual clock and advance it by hand.
#pragma once

class IVTimer
{
public:
    // The frame step of the last Update, s: never negative, at most the maximum.
    float GetTimeDiff() const { return timeDiff; }
    // Engine time, s: the sum of every frame step since the timer started.
    float GetTime() const { return static_cast<float>(time); }

    // Takes the clock (real or manual) and computes the new frame step.
    void Update();

    // While frozen every Update gives a step of 0; thawing does not hand the
    // frozen time over as one long step.
    void SetFrozen(bool frozen);
    bool IsFrozen() const { return frozen; }

    // Largest frame step, s; values not above 0 are ignored.
    void SetMaxTimeDiff(float seconds);
    float GetMaxTimeDiff() const { return maxTimeDiff; }

    // Manual clock for tests: Update then reads a clock that moves only by
    // AdvanceManualClock. Switching either way restarts from "now" with step 0.
    void SetManualClock(bool manual);
    void AdvanceManualClock(double seconds);

    // Engine time back to 0, step 0, not frozen, maximum 1 s (the real clock stays as chosen).
    void Reset();

private:
    double ReadClock() const;

    double time = 0.0;          // engine time, s
    double lastClock = -1.0;    // clock reading of the last Update, s; -1 before the first
    double manualClock = 0.0;   // the manual clock's reading, s
    float timeDiff = 0.0f;      // last frame step, s
    float maxTimeDiff = 1.0f;   // cap on the frame step, s
    bool frozen = false;        // the timer stands still
    bool manual = false;        // Update reads manualClock instead of the steady clock
};

namespace Vision
{
// The one engine timer.
IVTimer* GetTimer();
}
