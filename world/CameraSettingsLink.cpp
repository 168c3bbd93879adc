// The camera's one read of the game settings: the view window follows the
// player's visibility distance.
#include "world/Camera.h"

#include "sim/GameController.h"

float CCamera::ReadVisibilitySetting() { return GameController::Instance().GetSettings()->visibility; }
