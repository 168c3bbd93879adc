/*
 * Runs SDL's video around a window that the renderer creates. StartVideo comes first, because it
 * records whether the run is offscreen; AdoptCurrentWindow then reads that to choose between
 * vsync, a pacer and no waiting at all. After each present, PaceFrame asks the pacer for the wait
 * and sleeps it. PumpEvents drains SDL's queue once per call and splits it between the sink and
 * the input devices.
 */
#include "engine/app/VPlatformWindow.h"

#include "engine/input/VInputManager.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
// SDL's video drivers that draw into memory only: a window there is seen by no one.
const char* const kDriversWithoutDisplay[] = {"offscreen", "dummy", "evdev"};

constexpr int kUnknownRefreshRate = 60;  // Hz taken when SDL does not know the display's

bool ShowsWindows(const char* driver)
{
    // SDL names no driver while its video is not started, which counts as showing nothing.
    if (driver == nullptr)
        return false;
    for (const char* hidden : kDriversWithoutDisplay)
        if (std::strcmp(driver, hidden) == 0)
            return false;
    return true;
}

// The refresh period of the window's display, s.
double RefreshPeriod(SDL_Window* window)
{
    SDL_DisplayMode mode = {};
    const int display = SDL_GetWindowDisplayIndex(window);
    int rate = kUnknownRefreshRate;
    // A failed index lookup is negative and falls back to display 0; a refresh rate of 0 means SDL
    // does not know it, so the default stays.
    if (SDL_GetCurrentDisplayMode(display > 0 ? display : 0, &mode) == 0 && mode.refresh_rate > 0)
        rate = mode.refresh_rate;
    return 1.0 / rate;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool VPlatformWindow::HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset.
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

// Asked for 1920 on a 1920 x 1040 display, the height allows 1040 * 16 / 9 = 1848, so the result
// is 1848 x 1039. The height passed in is overwritten without being read.
void VPlatformWindow::FitSize(int displayWidth, int displayHeight, int& width, int& height)
{
    // Width decides; the height follows at 16:9, rounded down.
    int w = std::min({width, displayWidth, displayHeight * 16 / 9});
    w = std::max(w, 16);
    width = w;
    height = w * 9 / 16;
}

bool VPlatformWindow::StartVideo(bool wantOffscreen, std::string& error)
{
    offscreen = wantOffscreen;
    lacksDisplay = false;
    // Video that already runs keeps its driver; the offscreen hint only matters before the
    // subsystem starts.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        // The override priority makes the hint win over a driver named in the environment.
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            error = std::string("SDL video does not start: ") + SDL_GetError();
            return false;
        }
    }
    // Without a display SDL falls back to drawing into memory, and the game
    // would run on with a window no one sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!offscreen && !ShowsWindows(driver))
    {
        lacksDisplay = true;
        error = std::string("there is no display to show the window on (SDL's video driver is '") +
                (driver != nullptr ? driver : "none") + "')";
        return false;
    }
    return true;
}

bool VPlatformWindow::GetUsableDisplaySize(int& width, int& height) const
{
    SDL_Rect bounds;
    // On false the caller's width and height are left untouched.
    if (offscreen || SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

void VPlatformWindow::AdoptCurrentWindow(const char* title, bool fullscreen, bool wantVsync)
{
    // The GL context must be current on this thread by now; otherwise there is no window and the
    // later calls do nothing with it.
    window = SDL_GL_GetCurrentWindow();
    if (window == nullptr)
        return;
    SDL_SetWindowTitle(window, title);
    if (fullscreen && !offscreen)
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    vsync = wantVsync && !offscreen;
    // Headless frames follow each other at once.
    if (!vsync)
        SDL_GL_SetSwapInterval(0);
    // Needs window and vsync set above, since it returns early without them.
    SetSwapInterval(1);
    // Read back after the request: 0 means the driver gave no vsync, so the pacer starts pacing at
    // once. Adaptive sync reads as -1 and counts as waiting.
    pacer = offscreen ? VFramePacer() : VFramePacer(RefreshPeriod(window), vsync && SDL_GL_GetSwapInterval() != 0);
}

void VPlatformWindow::PaceFrame()
{
    const double wait = pacer.FramePresented(SteadySeconds());
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void VPlatformWindow::SetSwapInterval(int refreshes)
{
    if (window == nullptr || !vsync || refreshes < 1)
        return;
    // Adaptive sync first, where the driver has it (a late frame is shown at
    // once instead of a refresh later).
    if (refreshes != 1 || SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(refreshes);
}

void VPlatformWindow::GetDrawableSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (window != nullptr)
        SDL_GL_GetDrawableSize(window, &width, &height);
}

void VPlatformWindow::PumpEvents(IEventSink& sink)
{
    VInputManager::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        // SDL also queues a quit when the last window closes, so one click can reach
        // OnCloseRequested twice, and the sink has to bear that. The rest of the queue is still
        // drained.
        if (event.type == SDL_QUIT)
        {
            sink.OnCloseRequested();
            continue;
        }
        if (event.type != SDL_WINDOWEVENT)
        {
            VInputManager::HandleEvent(event);
            continue;
        }
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            sink.OnCloseRequested();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            sink.OnHidden();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            sink.OnShown();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button held while the focus went elsewhere is never released here.
            VInputManager::ResetTouches();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        {
            int width = 0, height = 0;
            GetDrawableSize(width, height);
            // A window without a drawable area is not reported, so the sink sees only positive
            // sizes.
            if (width > 0 && height > 0)
                sink.OnResized(width, height);
            break;
        }
        default:
            break;
        }
    }
}

void VPlatformWindow::WaitEvents(int milliseconds)
{
    // The null event leaves the arrived event in the queue for the next PumpEvents.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool VPlatformWindow::ShowMessageBox(const char* title, const char* message, const char* button)
{
    SDL_MessageBoxButtonData buttons[1] = {};
    // Return and Escape both press the only button.
    buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[0].buttonid = 0;
    buttons[0].text = button;
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = title;
    data.message = message;
    data.numbuttons = 1;
    data.buttons = buttons;
    int pressed = -1;
    // The result tells whether the box could be shown; which button closed it is not looked at.
    return SDL_ShowMessageBox(&data, &pressed) == 0;
}
