#include "engine/app/VPlatformWindow.h"

#include "engine/input/VInputManager.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

bool VPlatformWindow::HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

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
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool VPlatformWindow::GetUsableDisplaySize(int& width, int& height) const
{
    SDL_Rect bounds;
    if (offscreen || SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

void VPlatformWindow::AdoptCurrentWindow(const char* title, bool fullscreen, bool wantVsync)
{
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
    SetSwapInterval(1);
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
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool VPlatformWindow::ShowMessageBox(const char* title, const char* message, const char* button)
{
    SDL_MessageBoxButtonData buttons[1] = {};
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
    return SDL_ShowMessageBox(&data, &pressed) == 0;
}
