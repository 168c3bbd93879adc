#include "engine/app/VEngineGui.h"

#include "engine/gui/VGUIManager.h"
#include "engine/input/IVMultiTouchInput.h"
#include "engine/input/VInputManager.h"

namespace VEngineGui
{
void SetScreenSize(int width, int height)
{
    VGUIManager::GlobalManager().SetScreenSize(width, height);
}

void Tick(float dt)
{
    VGUIManager::GlobalManager().Tick(dt);
}

void CleanupResources()
{
    // The process ends right after de-initialisation and takes the GUI's
    // resources with it; the GUI manager keeps its context, which a second
    // start in the same process (the application tests) opens anew.
}

bool HandleEvent(const SDL_Event& event)
{
    return VInputManager::HandleEvent(event);
}

void Press(int slot, float x, float y)
{
    VInputManager::GetMultiTouch().Press(slot, x, y);
}

void Move(int slot, float x, float y)
{
    VInputManager::GetMultiTouch().Move(slot, x, y);
}

void Release(int slot)
{
    VInputManager::GetMultiTouch().Release(slot);
}
}
