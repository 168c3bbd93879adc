// One placed instance of an object: one engine instance per mesh of the
// object, a world transform, a 50 m cell against the camera's view window,
// key-frame animation of named meshes and an optional brightness texture.
// Instances move only through SetTransform; the engine instances take the
// change at the next update.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec4.h"
#include "world/CellKey.h"

#include <cstddef>

class CCamera;
class CObject;
class CObjectMesh;
class VisStaticMeshInstance_cl;

class CObjectInstance
{
public:
    enum EKind
    {
        Plain = 0,     // the engine instances share the object's meshes
        Deformed = 1,  // each engine instance draws a stretched copy of its mesh
    };

    struct SMeshInstance
    {
        CObjectMesh* mesh = nullptr;                // the object's mesh record
        VisStaticMeshInstance_cl* instance = nullptr; // the engine world's
        hkvMat4 local;                              // mesh transform inside the instance, identity unless animated
    };

    // Sets the instance up for the object's meshes at the transform: one
    // engine instance each, with its clip distances; not shown yet.
    void Create(CObject& object, const hkvMat4& transform);
    // As Create, but every engine instance draws its own copy of the mesh,
    // stretched between the widths (m) by StretchBoxMesh.
    void CreateDeformed(CObject& object, const hkvMat4& transform, float widthStart, float widthEnd);

    // Moves the instance: new transform and cell, applied at the next update.
    void SetTransform(const hkvMat4& transform);
    const hkvMat4& GetTransform() const { return world; }
    // Poses every mesh called name (exactly) that has key frames at t, 0 (the
    // first key) to 1 (the last), clamped. The instance takes its
    // transforms again at the next update, whether or not a mesh matched.
    void Animate(const String& name, float t);

    // Gives every engine instance its own copies of the surfaces with a 1x1
    // brightness texture in auxiliary slot 2 (of the surfaces that have that
    // slot). The texture is made only when a surface takes it; nothing
    // changes when no texture can be made.
    void AddBrightnessTexture();
    // Writes the colour (red, green, blue, alpha, each clamped to 0..1) into
    // the brightness texture. Does nothing before AddBrightnessTexture, or
    // when the first surface of the first mesh instance has no texture in
    // slot 2.
    void SetBrightness(const hkvVec4& colour);

    // The per-frame update of one instance: takes the transforms when moved
    // or animated, then, when the window or the instance's cell changed,
    // shows or hides it by its cell.
    void Update(const CCamera& camera);

    int GetKind() const { return kind; }
    float GetWidthStart() const { return widthStart; }
    float GetWidthEnd() const { return widthEnd; }
    const SCellKey& GetCell() const { return cell; }
    bool IsShown() const { return shown; }
    bool IsDirty() const { return dirty; }
    bool HasBrightnessTexture() const { return hasBrightnessTexture; }
    int GetMeshInstanceCount() const { return meshInstances.GetCount(); }
    const SMeshInstance& GetMeshInstance(int i) const { return meshInstances[i]; }  // i unchecked

private:
    friend class CInstanceCuller;

    void CreateEngineInstances(CObject& object, bool deformed);
    // Step one of Update: the engine instances take world x local.
    void ApplyTransform();
    // Step three of Update: show or hide by the cell against the window.
    void TestWindow(const CCamera& camera);

    int kind = Plain;                     // EKind
    float widthStart = 0.0f;              // m, deformed instances only
    float widthEnd = 0.0f;                // m, deformed instances only
    Array<SMeshInstance> meshInstances;   // one per mesh of the object, in mesh order
    hkvMat4 world;                        // world transform
    SCellKey cell;                        // cell of the translation's x and y
    bool dirty = false;                   // the engine instances need the transform again
    bool shown = false;                   // assigned to the zones at the last test
    bool hasBrightnessTexture = false;    // AddBrightnessTexture made a texture

    // Bookkeeping of the owner's culler (see InstanceCuller.h).
    CObject* owner = nullptr;             // the object this instance belongs to
    std::size_t cellSlot = 0;             // position in the culler's list of its cell
    bool pending = false;                 // in the culler's list of instances to update
    bool stale = false;                   // in the culler's list to re-test at the next window change
    bool movedSinceTest = false;          // the cell changed since the last window test
};
