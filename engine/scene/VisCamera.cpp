/*
 * Derives the view and projection matrices the scene is drawn with from a small set of state. The
 * setters reject unusable values and keep the old ones, so the matrix code can divide without
 * checks of its own. GetProjectionMatrix takes its angles through GetFOV, which works out the
 * vertical one when none is set. Camera and render context are single function-local statics,
 * built on first use and shared by all callers.
 */
#include "engine/scene/VisCamera.h"

#include <cmath>
#include <numbers>

void VisObject3D_cl::SetDirection(const hkvVec3& value)
{
    if (value.getLengthSquared() > 0.0f)
        direction = value.getNormalized();
}

hkvMat4 VisContextCamera_cl::GetViewMatrix() const
{
    // The rows are the eye's axes in world space. For direction (1, 0, 0), right is (0, -1, 0) and
    // trueUp is (0, 0, 1).
    const hkvVec3 forward = direction;
    hkvVec3 up{0, 0, 1};
    // Within about 0.8 degrees of vertical the cross product with Z nearly vanishes and could not
    // be normalised reliably.
    if (std::fabs(forward.dot(up)) > 0.9999f)
        up = {0, 1, 0};
    const hkvVec3 right = forward.cross(up).getNormalized();
    const hkvVec3 trueUp = right.cross(forward);
    hkvMat4 view;
    const hkvVec3 rows[3] = {right, trueUp, -forward};
    for (int row = 0; row < 3; ++row)
    {
        view(row, 0) = rows[row].x;
        view(row, 1) = rows[row].y;
        view(row, 2) = rows[row].z;
        view(row, 3) = -rows[row].dot(position);
    }
    return view;
}

VisRenderContext_cl* VisRenderContext_cl::GetMainRenderContext()
{
    static VisRenderContext_cl context;
    return &context;
}

void VisRenderContext_cl::SetFOV(float horizontalDegrees, float verticalDegrees)
{
    if (horizontalDegrees > 0.0f && horizontalDegrees < 180.0f)
        fovX = horizontalDegrees;
    // Unlike the horizontal angle, an unusable vertical one is not ignored: it returns to 0,
    // derived from the aspect.
    fovY = verticalDegrees > 0.0f && verticalDegrees < 180.0f ? verticalDegrees : 0.0f;
}

void VisRenderContext_cl::GetFOV(float& horizontalDegrees, float& verticalDegrees) const
{
    horizontalDegrees = fovX;
    if (fovY > 0.0f)
    {
        verticalDegrees = fovY;
        return;
    }
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    const float aspect = static_cast<float>(viewportHeight) / static_cast<float>(viewportWidth);
    // The aspect scales the tangent of the half angle, not the angle: 90 degrees at 1920 x 1080
    // gives 2 * atan(0.5625), about 58.7.
    verticalDegrees = 2.0f * std::atan(std::tan(fovX * 0.5f * toRadians) * aspect) / toRadians;
}

void VisRenderContext_cl::SetClipPlanes(float nearPlane, float farPlane)
{
    if (nearPlane > 0.0f && farPlane > nearPlane)
    {
        nearClip = nearPlane;
        farClip = farPlane;
    }
}

void VisRenderContext_cl::GetClipPlanes(float& nearPlane, float& farPlane) const
{
    nearPlane = nearClip;
    farPlane = farClip;
}

void VisRenderContext_cl::SetViewport(int width, int height)
{
    if (width > 0 && height > 0)
    {
        viewportWidth = width;
        viewportHeight = height;
    }
}

VisContextCamera_cl* VisRenderContext_cl::GetCamera() const { return Vision::GetMainCamera(); }

hkvMat4 VisRenderContext_cl::GetProjectionMatrix() const
{
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    float horizontal = 0.0f, vertical = 0.0f;
    GetFOV(horizontal, vertical);
    const float sx = 1.0f / std::tan(horizontal * 0.5f * toRadians);
    const float sy = 1.0f / std::tan(vertical * 0.5f * toRadians);
    hkvMat4 p;
    p.setZero();
    p(0, 0) = sx;
    p(1, 1) = sy;
    // With the -1 below putting -z into w, depth after the divide is -1 at the near plane and 1 at
    // the far plane.
    p(2, 2) = -(farClip + nearClip) / (farClip - nearClip);
    p(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    p(3, 2) = -1.0f;
    return p;
}

VisContextCamera_cl* Vision::GetMainCamera()
{
    static VisContextCamera_cl camera;
    return &camera;
}
