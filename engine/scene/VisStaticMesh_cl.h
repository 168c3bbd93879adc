// A static mesh: one mesh buffer, its surfaces (materials) and its submeshes
// (index ranges drawn with one surface each). Builders fill it once; placed
// instances share it. Every mesh belongs to the world (Vision::DeInitWorld).
#pragma once

#include "engine/math/hkvAlignedBBox.h"
#include "engine/scene/VisMeshBuffer_cl.h"
#include "engine/scene/VisSurface_cl.h"

#include <memory>
#include <vector>

class VisStaticMeshInstance_cl;

// Resource flags of VBaseMesh::SetResourceFlag.
enum VResourceFlag_e
{
    VRESOURCEFLAG_ISLOADED = 1,  // the builder finished the mesh
};

class VisStaticSubmesh_cl
{
public:
    // The surface it draws with (owned by the mesh) and that surface's index,
    // which also selects the surface of an instance's custom surface set.
    void SetSurface(VisSurface_cl* value) { surface = value; }
    VisSurface_cl* GetSurface() const { return surface; }
    void SetSurfaceIndex(int value) { surfaceIndex = value; }
    int GetSurfaceIndex() const { return surfaceIndex; }
    // The index range of the mesh buffer it draws (indices already hold the
    // vertex base).
    void SetRenderRange(int first, int count) { firstIndex = first; indexCount = count; }
    int GetFirstIndex() const { return firstIndex; }
    int GetIndexCount() const { return indexCount; }
    // The vertices its indices refer to.
    void SetRenderVertexRange(int first, int count) { firstVertex = first; vertexCount = count; }
    int GetFirstVertex() const { return firstVertex; }
    int GetVertexCount() const { return vertexCount; }
    void SetBoundingBox(const hkvAlignedBBox& box) { boundingBox = box; }
    const hkvAlignedBBox& GetBoundingBox() const { return boundingBox; }

private:
    VisSurface_cl* surface = nullptr;  // the mesh's surface, not owned
    int surfaceIndex = 0;              // index of that surface in the mesh
    int firstIndex = 0;                // first index drawn
    int indexCount = 0;                // indices drawn
    int firstVertex = 0;               // first vertex used
    int vertexCount = 0;               // vertices used
    hkvAlignedBBox boundingBox;        // mesh-local box, m
};

class VBaseMesh : public VRefCounter
{
public:
    // Takes one reference to the buffer (null removes it).
    void SetMeshBuffer(VisMeshBuffer_cl* buffer) { meshBuffer = buffer; }
    VisMeshBuffer_cl* GetMeshBuffer() const { return meshBuffer; }
    // Takes the streams of the mesh buffer (none without one).
    void UpdateStreamMask() { streamMask = meshBuffer ? meshBuffer->GetStreamMask() : 0; }
    int GetStreamMask() const { return streamMask; }

    // Makes count fresh surfaces (0 to 4096), dropping the old ones; the
    // submeshes lose their surface pointers.
    void SetSurfaceCount(int count);
    int GetSurfaceCount() const { return static_cast<int>(surfaces.size()); }
    // Surface i, null outside the list.
    VisSurface_cl* GetSurface(int i) const;

    // Makes count fresh submeshes (0 to 4096), dropping the old ones.
    void AllocateSubmeshes(int count);
    int GetSubmeshCount() const { return static_cast<int>(submeshes.size()); }
    // Submesh i, null outside the list.
    VisStaticSubmesh_cl* GetSubmesh(int i);
    const VisStaticSubmesh_cl* GetSubmesh(int i) const;

    void SetBoundingBox(const hkvAlignedBBox& box) { boundingBox = box; }
    const hkvAlignedBBox& GetBoundingBox() const { return boundingBox; }

    void SetResourceFlag(int flag) { resourceFlags |= flag; }
    bool IsLoaded() const { return (resourceFlags & VRESOURCEFLAG_ISLOADED) != 0; }
    // Stamps the mesh with the engine's resource time (seconds of its clock).
    void UpdateTimeStamp();
    double GetLastTimeUsed() const { return lastTimeUsed; }

protected:
    VBaseMesh() : VRefCounter(VWT_MESH) {}

private:
    VSmartPtr<VisMeshBuffer_cl> meshBuffer;               // vertex and index data
    int streamMask = 0;                                    // VisStreamMask_e bits
    std::vector<std::unique_ptr<VisSurface_cl>> surfaces;  // owned materials
    std::vector<VisStaticSubmesh_cl> submeshes;            // draw ranges
    hkvAlignedBBox boundingBox;                            // mesh-local box, m
    int resourceFlags = 0;                                 // VResourceFlag_e bits
    double lastTimeUsed = 0.0;                             // resource time, s
};

class VisStaticMesh_cl : public VBaseMesh
{
public:
    VisStaticMesh_cl() = default;

    // A new instance of this mesh with the given world transform, not yet
    // assigned to the zones (so not drawn until AssignToZones). Its boxes are
    // computed and its clip distances are open (0 to unlimited).
    VisStaticMeshInstance_cl* CreateInstance(const hkvMat4& transform);

private:
    ~VisStaticMesh_cl() override = default;
};
