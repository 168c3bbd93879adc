#include "world/Camera.h"

namespace {

// The window reaches this many visibility distances from the camera.
constexpr float kWindowReach = 1.5f;

}  // namespace

void CCamera::ClearChangeFlags()
{
    windowMin.changed = false;
    windowMax.changed = false;
}

void CCamera::UpdateViewWindow()
{
    const hkvVec3 position = GetPosition();
    UpdateViewWindowAt(position.x, position.y, ReadVisibilitySetting());
}

void CCamera::UpdateViewWindowAt(float x, float y, float visibility)
{
    const float reach = kWindowReach * visibility;
    UpdateCellKey(windowMax, x + reach, y + reach);
    UpdateCellKey(windowMin, x - reach, y - reach);
}

bool CCamera::IsOutside(const SCellKey& key) const
{
    const bool insideX = key.cellX > windowMin.cellX && key.cellX < windowMax.cellX;
    const bool insideY = key.cellY > windowMin.cellY && key.cellY < windowMax.cellY;
    return !(insideX && insideY);
}

void CCamera::SetPosition(const hkvVec3& value)
{
    position = value;
    PushPosition();
}

void CCamera::SetDirection(const hkvVec3& value)
{
    if (value.getLengthSquared() == 0.0f)
        return;
    direction = value.getNormalized();
    PushDirection();
}

void CCamera::SetFOV(float degrees)
{
    fov = degrees;
    PushFOV();
}

void CCamera::SetClipPlanes(float nearPlane, float farPlane)
{
    if (!(nearPlane > 0.0f && nearPlane < farPlane))
        return;
    nearClip = nearPlane;
    farClip = farPlane;
    PushClipPlanes();
}
