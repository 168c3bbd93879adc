// The desktop platform under the engine application: SDL's video with the
// window the renderer opens, its title, full-screen state and vsync (frames
// held to the display's rate where swaps do not wait for it), the
// window-system event pump mapped to lifecycle events, and a blocking
// message box. Offscreen (SDL's "offscreen" driver) there is no window on
// any display and every window event is absent. Main thread only, except
// ShowMessageBox.
#pragma once

#include "engine/app/VFramePacer.h"

#include <string>

class VPlatformWindow
{
public:
    // What the pump reports besides input, which goes to the engine GUI.
    class IEventSink
    {
    public:
        virtual ~IEventSink() = default;
        virtual void OnCloseRequested() = 0;                // the window's close or a quit signal
        virtual void OnHidden() = 0;                        // minimised or hidden
        virtual void OnShown() = 0;                         // restored or shown again
        virtual void OnResized(int width, int height) = 0;  // new drawable size, px
    };

    // True when a display server is named (DISPLAY or WAYLAND_DISPLAY set).
    static bool HasDisplay();
    // The largest 16:9 size of at most width x height that fits a display of
    // displayWidth x displayHeight; both at least 16 x 9.
    static void FitSize(int displayWidth, int displayHeight, int& width, int& height);

    // Starts SDL's video (the offscreen driver when asked); false with the
    // reason when it does not start, and also when a window is wanted but
    // SDL found no display to show it on (then LacksDisplay is true).
    bool StartVideo(bool offscreen, std::string& error);
    bool LacksDisplay() const { return lacksDisplay; }
    // The usable area of the first display, px; false when unknown.
    bool GetUsableDisplaySize(int& width, int& height) const;
    // Takes over the window whose GL context is current (the renderer's):
    // its title, full screen, and whether buffer swaps wait for the display;
    // where they do not, frames are held to the display's refresh rate (60
    // per second when SDL does not know it).
    void AdoptCurrentWindow(const char* title, bool fullscreen, bool vsync);
    // After a frame was presented: waits until the next frame may begin
    // (not at all with vsync or offscreen).
    void PaceFrame();
    // Display refreshes per swap (1 = every refresh); nothing without vsync
    // or a window on a display.
    void SetSwapInterval(int refreshes);
    bool HasWindow() const { return window != nullptr; }
    // The drawable size, px; 0 x 0 without a window.
    void GetDrawableSize(int& width, int& height) const;

    // Hands every pending event out: lifecycle to the sink, input to the
    // engine's input devices, whose touches are released when the window
    // loses the focus. Without a window only quit signals count.
    void PumpEvents(IEventSink& sink);
    // Sleeps until an event arrives or milliseconds pass.
    void WaitEvents(int milliseconds);

    // A modal box with one button; returns when the button is pressed.
    // Works without SDL video started; false when no box can be shown.
    static bool ShowMessageBox(const char* title, const char* message, const char* button);

private:
    struct SDL_Window* window = nullptr;  // the adopted window; not owned
    bool offscreen = false;               // no display: window events are absent
    bool vsync = false;                   // swaps wait for the display
    bool lacksDisplay = false;            // the last StartVideo found no display for a window
    VFramePacer pacer;                    // holds frames to the refresh rate without vsync
};
