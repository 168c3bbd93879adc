// The frame source of the desktop shell: while animating, the frame loop
// runs one engine frame per display refresh (the window's vsync paces it,
// or the engine holds frames to the display's rate where swaps do not wait;
// headless, frames follow each other at once). Starting while animating
// makes no second frame source; stopping while stopped does nothing.
#pragma once

#include <memory>

class VisViewController
{
public:
    VisViewController();
    ~VisViewController();

    void StartAnimation();
    void StopAnimation();
    bool IsAnimating() const { return displayLink != nullptr; }

    // Refreshes per frame; a value below 1 is ignored. A new value restarts
    // a running frame source so that it takes effect.
    int GetAnimationFrameInterval() const { return animationFrameInterval; }
    void SetAnimationFrameInterval(int interval);

    // One engine frame (see VAppBase::RunFrame). When the application asks
    // to quit, the frame source stops and false is returned: the shell then
    // ends the process with exit code 0.
    bool RunApp(bool draw, const char* screenshot);

    // Frame sources in existence, over every controller (at most one each).
    static int GetLiveFrameSources();

private:
    struct FrameSource;                        // the scheduled link to the display
    std::unique_ptr<FrameSource> displayLink;  // null while not animating
    int animationFrameInterval = 1;            // refreshes per frame
};
