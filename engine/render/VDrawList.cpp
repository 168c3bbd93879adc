#include "engine/render/VDrawList.h"

#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr std::uint64_t kBlendedBit = std::uint64_t(1) << 63;

// The six planes of the frustum (a x + b y + c z + d >= 0 inside), from the
// rows of the view-projection matrix.
struct Frustum
{
    float planes[6][4];

    explicit Frustum(const hkvMat4& m)
    {
        for (int i = 0; i < 6; ++i)
        {
            const int axis = i / 2;
            const float sign = (i % 2) ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c)
                planes[i][c] = m(3, c) + sign * m(axis, c);
        }
    }

    // False only when the box lies wholly outside one plane.
    bool MayContain(const hkvAlignedBBox& box) const
    {
        for (const auto& p : planes)
        {
            const float x = p[0] >= 0 ? box.m_vMax.x : box.m_vMin.x;
            const float y = p[1] >= 0 ? box.m_vMax.y : box.m_vMin.y;
            const float z = p[2] >= 0 ? box.m_vMax.z : box.m_vMin.z;
            if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0.0f)
                return false;
        }
        return true;
    }
};

// Opaque order: larger sort keys first, then technique, then texture.
std::uint64_t OpaqueKey(const VisSurface_cl& surface, const VCompiledTechnique& technique)
{
    const std::uint64_t sortKey = static_cast<std::uint64_t>(255 - std::clamp(surface.GetSortingKey(), 0, 255));
    const std::uint64_t techniqueId = static_cast<std::uint64_t>(technique.GetId()) & 0xFFFF;
    const VTextureObject* diffuse = surface.GetTexture(VTT_Diffuse);
    const std::uint64_t texture = diffuse ? diffuse->GetSerial() & 0xFFFFFFFF : 0;
    return (sortKey << 48) | (techniqueId << 32) | texture;
}

// Blended order: farthest first. Non-negative floats order like their bits.
std::uint64_t BlendedKey(float distanceSquared)
{
    return kBlendedBit | (0xFFFFFFFFu - std::bit_cast<std::uint32_t>(distanceSquared));
}

}  // namespace

void VDrawList::Build(const hkvVec3& eye, const hkvMat4& viewProjection)
{
    items.clear();
    const Frustum frustum(viewProjection);
    for (VisStaticMeshInstance_cl* instance : VisStaticMeshInstance_cl::GetZoneInstances())
    {
        VisStaticMesh_cl* mesh = instance->GetMesh();
        VisMeshBuffer_cl* buffer = mesh ? mesh->GetMeshBuffer() : nullptr;
        if (!buffer || buffer->GetMaxIndex() >= buffer->GetVertexCount())
            continue;
        for (int i = 0; i < instance->GetSubmeshInstanceCount(); ++i)
        {
            const VisStaticSubmeshInstance_cl* part = instance->GetSubmeshInstance(i);
            const VisStaticSubmesh_cl* submesh = mesh->GetSubmesh(i);
            VisSurface_cl* surface = instance->GetSurfaceForSubmesh(i);
            if (!submesh || !surface || !surface->GetTechnique() || !part->IsWithinClipDistances(eye) ||
                !frustum.MayContain(part->GetBoundingBox()))
                continue;
            const int first = submesh->GetFirstIndex();
            const int count = submesh->GetIndexCount() / 3 * 3;
            if (first < 0 || count <= 0 || first > buffer->GetIndexCount() - count)
                continue;
            VCompiledTechnique* technique = surface->GetTechnique();
            const std::uint64_t key = surface->IsAlphaBlended()
                                          ? BlendedKey((part->GetBoundingBox().getCenter() - eye).getLengthSquared())
                                          : OpaqueKey(*surface, *technique);
            items.push_back({key, instance, surface, technique, buffer, first, count});
        }
    }
    // Within one key, items of one mesh range (and so, mostly, of one
    // surface) follow each other, so that the renderer can draw them
    // together. Objects are ordered by their creation, never by address, so
    // that equal scenes draw equal frames, overlaps included.
    std::sort(items.begin(), items.end(), [](const VDrawItem& a, const VDrawItem& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.instance->IsMirrored() != b.instance->IsMirrored())
            return b.instance->IsMirrored();
        if (a.buffer != b.buffer)
            return a.buffer->GetSerial() < b.buffer->GetSerial();
        if (a.firstIndex != b.firstIndex)
            return a.firstIndex < b.firstIndex;
        return a.instance->GetSerial() < b.instance->GetSerial();
    });
    firstBlended = static_cast<std::size_t>(
        std::partition_point(items.begin(), items.end(), [](const VDrawItem& d) { return !(d.key & kBlendedBit); }) -
        items.begin());
}
