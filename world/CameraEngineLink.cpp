// STUB for the lead to wire: the camera's calls into the engine's main camera
// and main render context, and its read of the game settings. The engine
// scene (engine/scene) and the game controller are not on this branch yet;
// until they are, the camera keeps its own state and these do nothing.
//   PushPosition:   Vision::GetMainCamera()->SetPosition(position)
//   PushDirection:  Vision::GetMainCamera()->SetDirection(direction)
//   PushFOV:        VisRenderContext_cl::GetMainRenderContext()->SetFOV(fov, 0.0f)
//   PushClipPlanes: VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(nearClip, farClip)
//   ReadVisibilitySetting: GameController::Instance().GetSettings()->visibility
#include "world/Camera.h"

namespace {

// The menu's middle view distance, m, until the settings are wired.
constexpr float kDefaultVisibility = 400.0f;

}  // namespace

void CCamera::PushPosition() const {}
void CCamera::PushDirection() const {}
void CCamera::PushFOV() const {}
void CCamera::PushClipPlanes() const {}
float CCamera::ReadVisibilitySetting() { return kDefaultVisibility; }
