// Keeps a window's frames at least one display refresh apart when buffer
// swaps do not wait for the display (no vsync): without it the frame loop
// runs as fast as the cores allow. Where the driver claims vsync the pacer
// only watches, and takes a driver whose swaps keep coming back in less than
// half a refresh as one without vsync from then on. Times are seconds of a
// steady clock, handed in by the caller; nothing here sleeps.
#pragma once

class VFramePacer
{
public:
    // Frames in a row whose swaps came back faster than half a refresh
    // before a claimed vsync is no longer believed.
    static constexpr int kFastSwapsToDistrust = 30;

    // Paces nothing (no window on a display).
    VFramePacer() = default;
    // period: s between two display refreshes (not above 0: paces nothing);
    // swapsWait: the driver claims that swaps wait for the display.
    VFramePacer(double period, bool swapsWait);

    // A frame was presented at now: how long the caller waits before the
    // next frame begins, s; 0 when that frame may begin at once. A frame
    // begins no sooner than one period after the one before; one that is
    // late (a slow frame, a pause) begins at once and is not caught up.
    double FramePresented(double now);
    // Frames are held to the period (no vsync, or it was not believed).
    bool IsPacing() const { return pacing; }

private:
    double period = 0.0;      // s between refreshes; 0 = none
    bool pacing = false;      // frames are held to the period
    double lastStart = -1.0;  // s, when the last frame began; < 0 before the first
    double lastSwap = -1.0;   // s, the last present while watching; < 0 before the first
    int fastSwaps = 0;        // presents in a row less than half a period apart while watching
};
