/*
 * Passes camera and lens settings straight to the engine and keeps only the two corner cells of
 * the view window. An update turns position and visibility into new corners, whose change flags
 * answer HasWindowChanged until the next update or clearing.
 */
#include "world/Camera.h"

#include "engine/scene/VisCamera.h"
#include "world/SceneSettings.h"

namespace {

// The window reaches this many visibility distances from the camera.
constexpr float kWindowReach = 1.5f;

}  // namespace

void CCamera::ClearChangeFlags()
{
    windowMin.changed = false;
    windowMax.changed = false;
}

void CCamera::ResetViewWindow()
{
    windowMin = SCellKey();
    windowMax = SCellKey();
}

void CCamera::UpdateViewWindow()
{
    const hkvVec3 position = GetPosition();
    UpdateViewWindowAt(position.x, position.y, GetSceneVisibility());
}

void CCamera::UpdateViewWindowAt(float x, float y, float visibility)
{
    // With a visibility of 400 m the reach is 600 m. A camera at x = 0 then gets corners in cells
    // -13 and 13, so cells -12 to 12 count as inside.
    const float reach = kWindowReach * visibility;
    UpdateCellKey(windowMax, x + reach, y + reach);
    UpdateCellKey(windowMin, x - reach, y - reach);
}

bool CCamera::IsOutside(const SCellKey& key) const
{
    // Strict on both sides, so a freshly reset window, with both corners at 0, has every key
    // outside.
    const bool insideX = key.cellX > windowMin.cellX && key.cellX < windowMax.cellX;
    const bool insideY = key.cellY > windowMin.cellY && key.cellY < windowMax.cellY;
    return !(insideX && insideY);
}

hkvVec3 CCamera::GetPosition() const { return Vision::GetMainCamera()->GetPosition(); }

void CCamera::SetPosition(const hkvVec3& value) { Vision::GetMainCamera()->SetPosition(value); }

hkvVec3 CCamera::GetDirection() const { return Vision::GetMainCamera()->GetDirection(); }

void CCamera::SetDirection(const hkvVec3& value) { Vision::GetMainCamera()->SetDirection(value); }

float CCamera::GetFOV() const
{
    float horizontal = 0.0f, vertical = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetFOV(horizontal, vertical);
    return horizontal;
}

void CCamera::SetFOV(float degrees) { VisRenderContext_cl::GetMainRenderContext()->SetFOV(degrees, 0.0f); }

void CCamera::SetClipPlanes(float nearPlane, float farPlane)
{
    VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(nearPlane, farPlane);
}
