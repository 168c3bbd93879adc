// The main camera and the main render context. The world is Z-up in metres;
// the camera looks along its direction with Z as up (a direction straight up
// or down takes Y as up instead). The render context holds the field of view
// and the clip planes the renderer projects with.
#pragma once

#include "engine/math/hkvMat4.h"

class VisObject3D_cl
{
public:
    virtual ~VisObject3D_cl() = default;
    const hkvVec3& GetPosition() const { return position; }
    void SetPosition(const hkvVec3& value) { position = value; }
    // A zero vector is ignored; others are normalised.
    void SetDirection(const hkvVec3& value);

protected:
    hkvVec3 position;              // world position, m
    hkvVec3 direction{1, 0, 0};    // unit view direction
};

class VisContextCamera_cl : public VisObject3D_cl
{
public:
    // The unit view direction.
    const hkvVec3& GetDirection() const { return direction; }
    // World to eye space (GL convention: the eye looks along -Z, Y up).
    hkvMat4 GetViewMatrix() const;
};

class VisRenderContext_cl
{
public:
    static VisRenderContext_cl* GetMainRenderContext();

    // Field of view in degrees: horizontal, and vertical (0 = from the
    // horizontal one and the aspect ratio of the viewport).
    void SetFOV(float horizontalDegrees, float verticalDegrees = 0.0f);
    // The horizontal angle as set, and the vertical one in use.
    void GetFOV(float& horizontalDegrees, float& verticalDegrees) const;
    // Near and far clip planes in metres; ignored unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    void GetClipPlanes(float& nearPlane, float& farPlane) const;
    // The viewport in pixels (the renderer sets it); fixes the aspect ratio.
    void SetViewport(int width, int height);
    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }
    VisContextCamera_cl* GetCamera() const;
    // Eye to clip space (GL convention) from the angles, planes and aspect.
    hkvMat4 GetProjectionMatrix() const;

private:
    float fovX = 90.0f;        // degrees, horizontal
    float fovY = 0.0f;         // degrees, vertical; 0 = from the aspect
    float nearClip = 0.1f;     // m
    float farClip = 1000.0f;   // m
    int viewportWidth = 1920;  // pixels
    int viewportHeight = 1080; // pixels
};

namespace Vision
{
// The one camera the scene is drawn from.
VisContextCamera_cl* GetMainCamera();
}  // namespace Vision
