// The scene's read of the game settings: objects are culled by the player's
// visibility distance.
#include "world/SceneSettings.h"

#include "sim/GameController.h"

float GetSceneVisibility()
{
    return GameController::Instance().GetSettings()->visibility;
}
