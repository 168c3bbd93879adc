// Where the frame loop meets the engine GUI and its input devices: the
// screen size of the GUI contexts, one GUI frame, the release of the GUI's
// resources, window-system input and scripted touches. Coordinates are
// window pixels. Main thread only.
#pragma once

union SDL_Event;

namespace VEngineGui
{
// The client rectangle of every GUI context; open dialogs are laid out anew.
void SetScreenSize(int width, int height);
// One frame of every active GUI context: touches into clicks, then the
// dialogs' ticks (dt in s).
void Tick(float dt);
// Cursor, fonts, dialog resources and contexts released.
void CleanupResources();
// Mouse, touch-screen and sensor events into the input devices; false for
// an event they do not take.
bool HandleEvent(const SDL_Event& event);
// Scripted touches on the multi-touch device.
void Press(int slot, float x, float y);
void Move(int slot, float x, float y);
void Release(int slot);
}
