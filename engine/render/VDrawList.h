// The frame's list of things to draw, without GL: every submesh of every
// instance in the zones that passes its clip distances and the view frustum,
// sorted so that opaque surfaces come first (larger sort keys first, then by
// technique and texture to save state changes) and alpha-blended surfaces
// (sort key 0) last, back to front. The list's storage is reused from frame
// to frame.
#pragma once

#include "engine/math/hkvMat4.h"

#include <cstdint>
#include <vector>

class VisStaticMeshInstance_cl;
class VisSurface_cl;
class VisMeshBuffer_cl;
class VCompiledTechnique;

struct VDrawItem
{
    std::uint64_t key;                    // sort order, see VDrawList
    VisStaticMeshInstance_cl* instance;   // the instance drawn
    VisSurface_cl* surface;               // its surface for the submesh
    VCompiledTechnique* technique;        // the surface's technique
    VisMeshBuffer_cl* buffer;             // the mesh's vertex and index data
    int firstIndex;                       // first index drawn
    int indexCount;                       // indices drawn, a multiple of 3
};

class VDrawList
{
public:
    // Collects and sorts the frame from the camera at eye with the combined
    // view and projection matrix. Skipped: hidden instances, submeshes beyond
    // their clip distances or outside the frustum, surfaces without a
    // technique, and index ranges outside their buffer or reaching past its
    // vertices.
    void Build(const hkvVec3& eye, const hkvMat4& viewProjection);
    const std::vector<VDrawItem>& GetItems() const { return items; }
    // Index of the first alpha-blended item (the item count when none).
    std::size_t GetFirstBlendedItem() const { return firstBlended; }

private:
    std::vector<VDrawItem> items;  // this frame's items, sorted
    std::size_t firstBlended = 0;  // see GetFirstBlendedItem
};
