/*
 * Places a shared mesh in the world and keeps the list of instances to draw. Construction sizes
 * the submesh instances once, then sets the transform before deriving the world boxes from it. An
 * instance's zoneSlot is its index in the zone list, so adding and removing need no search, and
 * both must change together.
 */
#include "engine/scene/VisStaticMeshInstance_cl.h"

namespace {

std::vector<VisStaticMeshInstance_cl*>& ZoneList()
{
    static std::vector<VisStaticMeshInstance_cl*> list;
    return list;
}

}  // namespace

void VVisibilityData::SetClipDistances(float nearDistance, float farDistance, const hkvVec3& referencePoint)
{
    nearClip = nearDistance;
    farClip = farDistance;
    clipReference = referencePoint;
    // Squares spare the distance test a square root; zero or negative distances become 0. Near 10
    // and far 100 give 100 and 10000, so an eye 50 m away (2500) passes and one 5 m away (25)
    // fails.
    nearSquared = nearDistance > 0.0f ? nearDistance * nearDistance : 0.0f;
    farSquared = farDistance > 0.0f ? farDistance * farDistance : 0.0f;
}

bool VVisibilityData::IsWithinClipDistances(const hkvVec3& eye) const
{
    const float d2 = (eye - clipReference).getLengthSquared();
    return d2 >= nearSquared && (farSquared == 0.0f || d2 <= farSquared);
}

VisStaticMeshInstance_cl::VisStaticMeshInstance_cl(VisStaticMesh_cl* staticMesh, const hkvMat4& worldTransform)
    : VRefCounter(VWT_INSTANCE), mesh(staticMesh)
{
    submeshInstances.resize(static_cast<std::size_t>(staticMesh ? staticMesh->GetSubmeshCount() : 0));
    for (std::size_t i = 0; i < submeshInstances.size(); ++i)
    {
        submeshInstances[i].owner = this;
        submeshInstances[i].submeshIndex = static_cast<int>(i);
    }
    SetTransform(worldTransform);
    UpdateBoundingBoxes();
}

// The zone list holds plain pointers, so a dying instance must leave it or the next walk would
// read freed memory.
VisStaticMeshInstance_cl::~VisStaticMeshInstance_cl() { RemoveFromZones(); }

void VisStaticMeshInstance_cl::SetTransform(const hkvMat4& worldTransform)
{
    transform = worldTransform;
    mirrored = transform.getDeterminant3x3() < 0.0f;
}

void VisStaticMeshInstance_cl::UpdateBoundingBoxes()
{
    if (!mesh)
        return;
    worldBox = mesh->GetBoundingBox().getTransformed(transform);
    for (VisStaticSubmeshInstance_cl& part : submeshInstances)
        if (const VisStaticSubmesh_cl* submesh = mesh->GetSubmesh(part.submeshIndex))
            part.worldBox = submesh->GetBoundingBox().getTransformed(transform);
}

VisStaticSubmeshInstance_cl* VisStaticMeshInstance_cl::GetSubmeshInstance(int i)
{
    return i >= 0 && i < GetSubmeshInstanceCount() ? &submeshInstances[static_cast<std::size_t>(i)] : nullptr;
}

void VisStaticMeshInstance_cl::AssignToZones()
{
    if (IsAssignedToZones())
        return;
    zoneSlot = ZoneList().size();
    ZoneList().push_back(this);
}

void VisStaticMeshInstance_cl::RemoveFromZones()
{
    if (!IsAssignedToZones())
        return;
    std::vector<VisStaticMeshInstance_cl*>& list = ZoneList();
    // The last entry fills the gap and learns its new slot: when A leaves A, B, C, the list
    // becomes C, B. If the leaver is itself last, these writes change nothing, and its own slot is
    // reset only after them.
    list[zoneSlot] = list.back();
    list[zoneSlot]->zoneSlot = zoneSlot;
    list.pop_back();
    zoneSlot = kNotInZones;
}

VisSurface_cl* VisStaticMeshInstance_cl::GetSurfaceForSubmesh(int i) const
{
    const VisStaticSubmesh_cl* submesh = mesh ? mesh->GetSubmesh(i) : nullptr;
    if (!submesh)
        return nullptr;
    if (customSurfaces)
        if (VisSurface_cl* own = customSurfaces->GetSurface(submesh->GetSurfaceIndex()))
            return own;
    return submesh->GetSurface();
}

const std::vector<VisStaticMeshInstance_cl*>& VisStaticMeshInstance_cl::GetZoneInstances() { return ZoneList(); }
