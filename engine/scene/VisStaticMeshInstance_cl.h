// A placed copy of a static mesh: its world transform, world boxes, one
// submesh instance per submesh (each with its clip distances) and optionally
// its own copies of the mesh's surfaces. Only instances assigned to the zones
// are drawn; the renderer walks that list every frame.
#pragma once

#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisSurfaceTextureSet_cl.h"

#include <cstddef>
#include <vector>

class VisStaticMeshInstance_cl;

// Distance culling of one drawable part: it is drawn only while the camera is
// between near and far metres from its reference point.
class VVisibilityData
{
public:
    // far <= 0 means no far limit.
    void SetClipDistances(float nearDistance, float farDistance, const hkvVec3& referencePoint);
    float GetNearClipDistance() const { return nearClip; }
    float GetFarClipDistance() const { return farClip; }
    const hkvVec3& GetClipReference() const { return clipReference; }
    // True when a camera at eye lies inside the clip distances.
    bool IsWithinClipDistances(const hkvVec3& eye) const;

private:
    float nearClip = 0.0f;   // m
    float farClip = 0.0f;    // m, 0 = unlimited
    hkvVec3 clipReference;   // world point the distances are measured from, m
    float nearSquared = 0.0f;  // m^2, cached
    float farSquared = 0.0f;   // m^2, cached; 0 = unlimited
};

class VisStaticSubmeshInstance_cl : public VVisibilityData
{
public:
    VisStaticMeshInstance_cl* GetInstance() const { return owner; }
    int GetSubmeshIndex() const { return submeshIndex; }
    // The submesh's box in world space, as of the last UpdateBoundingBoxes.
    const hkvAlignedBBox& GetBoundingBox() const { return worldBox; }

private:
    friend class VisStaticMeshInstance_cl;
    VisStaticMeshInstance_cl* owner = nullptr;  // the instance it belongs to
    int submeshIndex = 0;                       // index of its submesh in the mesh
    hkvAlignedBBox worldBox;                    // world box, m
};

class VisStaticMeshInstance_cl : public VRefCounter
{
public:
    VisStaticMesh_cl* GetMesh() const { return mesh; }

    // Sets the world transform; boxes follow at UpdateBoundingBoxes.
    void SetTransform(const hkvMat4& transform);
    const hkvMat4& GetTransform() const { return transform; }
    // True when the transform mirrors (negative 3x3 determinant): the
    // renderer flips the face winding for it.
    bool IsMirrored() const { return mirrored; }

    // Recomputes the world box of the instance and of each submesh instance
    // from the mesh boxes and the transform.
    void UpdateBoundingBoxes();
    const hkvAlignedBBox& GetBoundingBox() const { return worldBox; }

    int GetSubmeshInstanceCount() const { return static_cast<int>(submeshInstances.size()); }
    // Submesh instance i, null outside the list.
    VisStaticSubmeshInstance_cl* GetSubmeshInstance(int i);

    // Shows the instance (adds it to the drawn list); again is harmless.
    void AssignToZones();
    // Hides the instance; again is harmless.
    void RemoveFromZones();
    bool IsAssignedToZones() const { return zoneSlot != kNotInZones; }

    // Draws with the set's surfaces instead of the mesh's (null: the mesh's
    // again); takes one reference.
    void SetCustomSurfaceSet(VisSurfaceTextureSet_cl* set) { customSurfaces = set; }
    VisSurfaceTextureSet_cl* GetCustomSurfaceSet() const { return customSurfaces; }
    // The surface submesh i draws with: the custom set's surface of the
    // submesh's surface index when the set has it, else the mesh's.
    VisSurface_cl* GetSurfaceForSubmesh(int i) const;

    // The instances assigned to the zones, in no particular order.
    static const std::vector<VisStaticMeshInstance_cl*>& GetZoneInstances();

private:
    friend class VisStaticMesh_cl;
    static constexpr std::size_t kNotInZones = static_cast<std::size_t>(-1);

    VisStaticMeshInstance_cl(VisStaticMesh_cl* mesh, const hkvMat4& transform);
    ~VisStaticMeshInstance_cl() override;

    VSmartPtr<VisStaticMesh_cl> mesh;                          // the shared mesh
    hkvMat4 transform;                                         // world transform
    bool mirrored = false;                                     // negative 3x3 determinant
    hkvAlignedBBox worldBox;                                   // world box, m
    std::vector<VisStaticSubmeshInstance_cl> submeshInstances;  // one per submesh
    VSmartPtr<VisSurfaceTextureSet_cl> customSurfaces;         // per-instance surfaces, or null
    std::size_t zoneSlot = kNotInZones;                        // position in the zone list
};
