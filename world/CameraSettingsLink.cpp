// STUB for the lead to wire: the camera's one read of the game settings. The
// game controller is not on this branch yet; once it is, this becomes
//   return GameController::Instance().GetSettings()->visibility;
#include "world/Camera.h"

namespace {

// The menu's middle view distance, m, until the settings are wired.
constexpr float kDefaultVisibility = 400.0f;

}  // namespace

float CCamera::ReadVisibilitySetting() { return kDefaultVisibility; }
