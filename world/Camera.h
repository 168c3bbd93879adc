// The game's one access point to the engine's main camera and main render
// context, and the view window: the rectangle of 50 m cells around the camera
// inside which placed object instances and sound sources are active. The
// scene manager owns the one CCamera and updates its window every frame. The
// camera holds no view state of its own: every getter reads the engine.
#pragma once

#include "engine/math/hkvVec3.h"
#include "world/CellKey.h"

class CCamera
{
public:
    // Both corners at cell 0 (no real cell), so the first window update
    // reports a change.
    CCamera() = default;
    // Both corners' changed flags false, their cells kept.
    void ClearChangeFlags();
    // Both corners back at cell 0, as in a new camera: what every scene
    // initialisation does. The first window update after a load then reports
    // a change and every instance is tested against the window, so what the
    // scene shows never depends on where the window stood before the load.
    void ResetViewWindow();

    // Moves the window to the camera's position with a half-width of 1.5 x
    // the visibility distance of the settings.
    void UpdateViewWindow();
    // The same for a given ground position (m) and visibility distance (m).
    void UpdateViewWindowAt(float x, float y, float visibility);
    // True when the last update moved either corner to another cell.
    bool HasWindowChanged() const { return windowMin.changed || windowMax.changed; }
    // False only when the key lies strictly inside the window on both axes;
    // the corner cells count as outside.
    bool IsOutside(const SCellKey& key) const;
    const SCellKey& GetWindowMin() const { return windowMin; }
    const SCellKey& GetWindowMax() const { return windowMax; }

    hkvVec3 GetPosition() const;             // m, world position of the main camera
    void SetPosition(const hkvVec3& value);  // m
    hkvVec3 GetDirection() const;            // the main camera's unit view direction
    // A zero vector is ignored, others are normalised (the engine camera's rule).
    void SetDirection(const hkvVec3& value);
    float GetFOV() const;  // degrees, horizontal angle of the main render context
    // Horizontal angle in degrees; the vertical one follows the aspect ratio.
    void SetFOV(float degrees);
    // Near and far clip planes (m); the engine ignores them unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);

private:
    SCellKey windowMin;  // cell of the window's lower corner
    SCellKey windowMax;  // cell of the window's upper corner
};
