// Draws one frame of the scene with GL: clears, collects the draw list and
// issues it. Consecutive items that differ only in their instance (same
// surface, mesh range and winding) form one run: with GL ES 3 a run is one
// instanced draw whose model matrices come from a per-frame instance buffer;
// with GL ES 2 each item is its own draw with the matrix as constant
// attributes. Needs the context current; allocates nothing per frame once
// its buffers have grown to the scene.
#pragma once

#include "engine/render/VDrawList.h"
#include "engine/render/VGpuResources.h"

#include <vector>

class VTextureObject;
class VisSurface_cl;

class VFrameDrawer
{
public:
    struct Counts
    {
        int items = 0;         // submeshes drawn
        int drawCalls = 0;     // GL draw calls issued
        int blendedItems = 0;  // of the items, alpha-blended
    };

    VFrameDrawer(VGpuResources& gpu, bool gles3);
    ~VFrameDrawer();

    // Draws the zones' instances from the main camera into a viewport of
    // width x height pixels.
    Counts Draw(int width, int height);

private:
    static constexpr int kTextureUnits = 3;  // diffuse, light map, dark

    void BeginFrame(int width, int height);
    void EndFrame();
    void UseProgram(VGpuProgram& program);
    void BindTextures(const VisSurface_cl& surface);
    // The number of items from first on that one draw can cover.
    std::size_t RunLength(std::size_t first) const;
    void DrawRun(std::size_t first, std::size_t count);

    VGpuResources& gpu;                 // GL copies of the scene
    bool gles3;                         // instanced draws available
    VDrawList drawList;                 // this frame's items
    std::vector<float> instanceData;    // model matrices of the items, in order
    unsigned instanceBuffer = 0;        // GL buffer of instanceData
    unsigned frame = 0;                 // frames drawn

    // This frame's scene-wide values.
    hkvMat4 viewProjection;
    hkvVec3 eye;
    float fogColor[3] = {};
    float fogRange[2] = {};

    // GL state, to skip redundant calls.
    VGpuProgram* program = nullptr;
    VisMeshBuffer_cl* buffer = nullptr;
    VTextureObject* textures[kTextureUnits] = {};
    bool mirrored = false;
    bool blending = false;
};
