// Vertex and index data of one mesh: 32-byte vertices and 16-bit indices of
// an indexed triangle list. Lock gives the writable memory; Unlock marks it
// for upload, which the renderer does at the next draw.
#pragma once

#include "engine/scene/VRefCounter.h"
#include "engine/scene/VisGpuHandle.h"

#include <cstdint>
#include <vector>

// The one vertex layout of the scene.
struct VisMeshVertex_t
{
    float pos[3];          // position x, y, z, m
    float texCoord[4];     // texture coordinates: u, v of the surface, then u, v of the light map
    std::uint8_t color[4]; // red, green, blue, alpha, 0 to 255 (not normalised)
};
static_assert(sizeof(VisMeshVertex_t) == 32, "the scene's vertices are 32 bytes");

// Streams present in the layout, as VBaseMesh::UpdateStreamMask reports them.
enum VisStreamMask_e
{
    VERTEX_STREAM_POSITION = 1,   // three floats at offset 0
    VERTEX_STREAM_TEXCOORD0 = 2,  // four floats at offset 12
    VERTEX_STREAM_TEXCOORD1 = 4,  // four unsigned bytes at offset 28
};

class VisMeshBuffer_cl : public VRefCounter
{
public:
    enum MB_PrimitiveType_e
    {
        MB_PRIMTYPE_INDEXED_TRILIST,  // the only kind the scene draws
    };

    // Zeroed storage for vertexCount vertices (0 to 65536, since indices are
    // 16-bit) and indexCount indices (negative counts become 0).
    VisMeshBuffer_cl(int vertexCount, int indexCount, MB_PrimitiveType_e type = MB_PRIMTYPE_INDEXED_TRILIST);

    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    int GetIndexCount() const { return static_cast<int>(indices.size()); }
    // Whole triangles: the index count / 3.
    int GetPrimitiveCount() const { return GetIndexCount() / 3; }
    MB_PrimitiveType_e GetPrimitiveType() const { return primitiveType; }
    int GetStreamMask() const { return VERTEX_STREAM_POSITION | VERTEX_STREAM_TEXCOORD0 | VERTEX_STREAM_TEXCOORD1; }

    // The vertices, to read or write until UnlockVertices; null when there are none.
    VisMeshVertex_t* LockVertices() { return vertices.empty() ? nullptr : vertices.data(); }
    void UnlockVertices() { vertexGpu.dirty = true; }
    // The indices, to read or write until UnlockIndices; null when there are none.
    std::uint16_t* LockIndices() { return indices.empty() ? nullptr : indices.data(); }
    void UnlockIndices();
    // The largest index written (as of the last UnlockIndices): the renderer
    // draws nothing of a buffer whose indices reach past its vertices.
    int GetMaxIndex() const { return maxIndex; }

    const std::vector<VisMeshVertex_t>& GetVertices() const { return vertices; }
    const std::vector<std::uint16_t>& GetIndices() const { return indices; }
    VisGpuHandle& GetVertexGpuHandle() { return vertexGpu; }
    VisGpuHandle& GetIndexGpuHandle() { return indexGpu; }

private:
    ~VisMeshBuffer_cl() override;

    std::vector<VisMeshVertex_t> vertices;  // the vertex data
    std::vector<std::uint16_t> indices;     // triangle corners, three per triangle
    MB_PrimitiveType_e primitiveType;       // always an indexed triangle list
    int maxIndex = 0;                       // largest index, see GetMaxIndex
    VisGpuHandle vertexGpu;                 // the renderer's vertex buffer
    VisGpuHandle indexGpu;                  // the renderer's index buffer
};
