#include "engine/app/VEngineGui.h"

// The engine GUI arrives in its own step; until then the frame loop's calls
// land here and do nothing.
namespace VEngineGui
{
void SetScreenSize(int, int) {}
void Tick(float) {}
void CleanupResources() {}
bool HandleEvent(const SDL_Event&) { return false; }
void Press(int, float, float) {}
void Move(int, float, float) {}
void Release(int) {}
}
