/*
 * Makes private copies of engine meshes, deforms such a copy and sets how far placed instances
 * stay drawn. A deformed instance is built by copying the shared mesh, stretching the copy in
 * place and only then creating the engine instance from it, so the other instances keep their
 * shape. Clip distances are computed from the instance's bounding box, which therefore has to be
 * up to date before SetInstanceClipDistances is called. None of the functions keeps state between
 * calls.
 */
#include "world/MeshEdit.h"

#include "engine/scene/VisStaticMeshInstance_cl.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kNearClip = 0.01f;         // m
constexpr float kVisibilityWeight = 0.7038f;
constexpr float kHalfDiagonalWeight = 0.3519f;  // half the visibility weight
constexpr int kBoxCorners = 8;             // vertices of the two quads of a box

void CopySurface(VisSurface_cl& out, const VisSurface_cl& source)
{
    out.SetTexture(VTT_Diffuse, source.GetTexture(VTT_Diffuse));
    out.SetTexture(VTT_SpecularMap, source.GetTexture(VTT_SpecularMap));
    out.SetEffect(source.GetEffect());
    // The engine draws a surface by its technique, which comes with its effect.
    out.SetTechnique(source.GetTechnique());
    out.SetPassType(source.GetPassType());
}

}  // namespace

// The buffer, the surfaces and the submeshes are filled in that order and out is written last, so
// the caller never sees a half-built mesh. A source without a mesh buffer gives a mesh with an
// empty buffer, not a failure.
bool CopyToStaticMesh(VisStaticMesh_cl*& out, const VisStaticMesh_cl* source)
{
    if (!source)
        return false;
    VisMeshBuffer_cl* sourceBuffer = source->GetMeshBuffer();
    const int vertexCount = sourceBuffer ? sourceBuffer->GetVertexCount() : 0;
    // Three indices per triangle: 12 primitives give 36, and the same count sizes both the new
    // buffer and the copy into it.
    const int indexCount = sourceBuffer ? sourceBuffer->GetPrimitiveCount() * 3 : 0;

    auto* mesh = new VisStaticMesh_cl();
    auto* buffer = new VisMeshBuffer_cl(vertexCount, indexCount);
    if (vertexCount > 0)
        std::memcpy(buffer->LockVertices(), sourceBuffer->GetVertices().data(), sizeof(VisMeshVertex_t) * vertexCount);
    buffer->UnlockVertices();
    if (indexCount > 0)
        std::memcpy(buffer->LockIndices(), sourceBuffer->GetIndices().data(), sizeof(std::uint16_t) * indexCount);
    buffer->UnlockIndices();
    mesh->SetMeshBuffer(buffer);
    mesh->UpdateStreamMask();

    // Surfaces come before submeshes because each submesh below takes a pointer to one of them.
    mesh->SetSurfaceCount(source->GetSurfaceCount());
    for (int i = 0; i < source->GetSurfaceCount(); ++i)
        CopySurface(*mesh->GetSurface(i), *source->GetSurface(i));
    mesh->AllocateSubmeshes(source->GetSubmeshCount());
    for (int i = 0; i < source->GetSubmeshCount(); ++i)
    {
        const VisStaticSubmesh_cl* from = source->GetSubmesh(i);
        VisStaticSubmesh_cl* to = mesh->GetSubmesh(i);
        to->SetRenderRange(from->GetFirstIndex(), from->GetIndexCount());
        to->SetRenderVertexRange(from->GetFirstVertex(), from->GetVertexCount());
        to->SetSurfaceIndex(from->GetSurfaceIndex());
        // Looked up in the new mesh, so the copy's submesh does not draw with the source's
        // surface.
        to->SetSurface(mesh->GetSurface(from->GetSurfaceIndex()));
        to->SetBoundingBox(from->GetBoundingBox());
    }
    mesh->SetBoundingBox(source->GetBoundingBox());
    mesh->SetResourceFlag(VRESOURCEFLAG_ISLOADED);
    out = mesh;
    return true;
}

bool StretchBoxMesh(VisStaticMesh_cl* mesh, float widthStart, float widthEnd)
{
    if (!mesh)
        return false;
    VisMeshBuffer_cl* buffer = mesh->GetMeshBuffer();
    const int count = buffer ? buffer->GetVertexCount() : 0;
    VisMeshVertex_t* vertices = count > 0 ? buffer->LockVertices() : nullptr;
    const auto readX = [&](int i) { return i < count ? vertices[i].pos[0] : 0.0f; };
    const float x2 = readX(2), x3 = readX(3), x6 = readX(6), x7 = readX(7);

    // Only the vertices the mesh has are written: a mesh of fewer than two
    // vertices would otherwise be written past its end.
    const auto writeX = [&](int i, float x) {
        if (i < count)
            vertices[i].pos[0] = x;
    };
    // With widthStart 2 and x3 at 0.5, vertex 0 goes to 1.5, so that the pair sums to 2.
    writeX(0, widthStart - x3);
    writeX(1, widthEnd - x2);
    // The second quad is moved only when it is complete: a mesh of six vertices keeps vertices 4
    // and 5 as they were.
    if (count >= kBoxCorners)
    {
        writeX(4, widthStart - x7);
        writeX(5, widthEnd - x6);
    }
    if (buffer)
        buffer->UnlockVertices();

    hkvAlignedBBox box = mesh->GetBoundingBox();
    for (int i = 0; i < std::min(count, kBoxCorners); ++i)
    {
        box.m_vMin.x = std::min(box.m_vMin.x, vertices[i].pos[0]);
        box.m_vMax.x = std::max(box.m_vMax.x, vertices[i].pos[0]);
    }
    mesh->SetBoundingBox(box);
    for (int i = 0; i < mesh->GetSubmeshCount(); ++i)
        mesh->GetSubmesh(i)->SetBoundingBox(box);
    return true;
}

// A visibility of 600 and a half diagonal of 5 give 422.28 + 1.7595, about 424.04.
float InstanceFarClipDistance(float visibility, float halfDiagonal)
{
    return visibility * kVisibilityWeight + halfDiagonal * kHalfDiagonalWeight;
}

void SetInstanceClipDistances(VisStaticMeshInstance_cl* instance, float visibility)
{
    const hkvAlignedBBox& box = instance->GetBoundingBox();
    const float halfDiagonal = box.getSize().getLength() * 0.5f;
    const float farClip = InstanceFarClipDistance(visibility, halfDiagonal);
    const hkvVec3 centre = box.getCenter();
    for (int i = 0; i < instance->GetSubmeshInstanceCount(); ++i)
        instance->GetSubmeshInstance(i)->SetClipDistances(kNearClip, farClip, centre);
}
