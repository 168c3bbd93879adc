#include "engine/scene/VisWorld.h"

#include "engine/scene/VRefCounter.h"
#include "engine/scene/VisionTextureManager.h"
#include "engine/sound/VFmodManager.h"

namespace {

struct WorldState
{
    bool initialized = false;                 // a scene was loaded
    VFogParameters fog;                       // the fog in use
    hkvVec4 clearColor = kDefaultClearColor;    // background colour
};

WorldState& State()
{
    static WorldState state;
    return state;
}

}  // namespace

bool Vision::IsWorldInitialized() { return State().initialized; }
void Vision::SetWorldInitialized() { State().initialized = true; }

void Vision::DeInitWorld()
{
    VRefCounter::DestroyWorldObjects();
    // A file that failed may be another one in the next world's packages.
    VisionTextureManager::ForgetFailures();
    // Sound resources belong to the world too; the sound objects stay with
    // their owners, which dispose of them themselves.
    VFmodManager::GlobalManager().DisposeAll();
    State().initialized = false;
}

void Vision::SetFogParameters(const VFogParameters& fog) { State().fog = fog; }
const VFogParameters& Vision::GetFogParameters() { return State().fog; }
void Vision::SetClearColor(const hkvVec4& colour) { State().clearColor = colour; }
const hkvVec4& Vision::GetClearColor() { return State().clearColor; }
