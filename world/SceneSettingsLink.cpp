// STUB for the lead to wire: the scene's read of the game settings. The game
// controller is not on this branch yet; once it is, this becomes
//   return GameController::Instance().GetSettings()->visibility;
#include "world/SceneSettings.h"

namespace {

// The menu's middle view distance, m, until the settings are wired.
constexpr float kDefaultVisibility = 400.0f;

}  // namespace

float GetSceneVisibility()
{
    return kDefaultVisibility;
}
