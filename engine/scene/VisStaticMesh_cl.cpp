/*
 * Holds a mesh's surfaces and submeshes and creates its instances. Submeshes point at surfaces
 * without owning them, so the surface count must be set before submeshes are linked. An instance
 * takes its number of parts from the submesh count at creation, so the submeshes must exist by
 * then.
 */
#include "engine/scene/VisStaticMesh_cl.h"

#include "engine/scene/VisStaticMeshInstance_cl.h"

#include <algorithm>
#include <chrono>

namespace {

// More materials than any object file has; keeps a bad count from
// allocating without bound.
constexpr int kMaxSurfaces = 4096;

}  // namespace

void VBaseMesh::SetSurfaceCount(int count)
{
    count = std::clamp(count, 0, kMaxSurfaces);
    surfaces.clear();
    surfaces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        surfaces.push_back(std::make_unique<VisSurface_cl>());
    // The surfaces these pointed at were just freed; the surface indices stay as they were.
    for (VisStaticSubmesh_cl& submesh : submeshes)
        submesh.SetSurface(nullptr);
}

VisSurface_cl* VBaseMesh::GetSurface(int i) const
{
    return i >= 0 && i < GetSurfaceCount() ? surfaces[static_cast<std::size_t>(i)].get() : nullptr;
}

void VBaseMesh::AllocateSubmeshes(int count)
{
    submeshes.assign(static_cast<std::size_t>(std::clamp(count, 0, kMaxSurfaces)), VisStaticSubmesh_cl());
}

VisStaticSubmesh_cl* VBaseMesh::GetSubmesh(int i)
{
    return i >= 0 && i < GetSubmeshCount() ? &submeshes[static_cast<std::size_t>(i)] : nullptr;
}

const VisStaticSubmesh_cl* VBaseMesh::GetSubmesh(int i) const
{
    return i >= 0 && i < GetSubmeshCount() ? &submeshes[static_cast<std::size_t>(i)] : nullptr;
}

void VBaseMesh::UpdateTimeStamp()
{
    using Clock = std::chrono::steady_clock;
    // Shared by every mesh and set on the first call, so times count from that first stamp, which
    // is about 0.
    static const Clock::time_point start = Clock::now();
    lastTimeUsed = std::chrono::duration<double>(Clock::now() - start).count();
}

VisStaticMeshInstance_cl* VisStaticMesh_cl::CreateInstance(const hkvMat4& transform)
{
    return new VisStaticMeshInstance_cl(this, transform);
}
