/*
 * Sizes a mesh's storage once, at construction, and keeps what the renderer needs to upload and
 * check it.
 */
#include "engine/scene/VisMeshBuffer_cl.h"

#include <algorithm>

namespace {

// 16-bit indices reach no further.
constexpr int kMaxVertices = 65536;

}  // namespace

VisMeshBuffer_cl::VisMeshBuffer_cl(int vertexCount, int indexCount, MB_PrimitiveType_e type)
    : VRefCounter(VWT_MESH_BUFFER),
      vertices(static_cast<std::size_t>(std::clamp(vertexCount, 0, kMaxVertices)), VisMeshVertex_t{}),
      indices(static_cast<std::size_t>(std::max(indexCount, 0)), 0), primitiveType(type)
{
}

VisMeshBuffer_cl::~VisMeshBuffer_cl()
{
    vertexGpu.Free(VGPU_BUFFER);
    indexGpu.Free(VGPU_BUFFER);
}

void VisMeshBuffer_cl::UnlockIndices()
{
    // Scanned once per unlock, so that a draw compares one number instead of reading every index.
    maxIndex = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    indexGpu.dirty = true;
}
