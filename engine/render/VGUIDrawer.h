// The GUI pass: draws a frame's GUI draw list over the scene with GL, as
// tinted quads in screen order, alpha-blended unless texture and tint are
// opaque; plain-colour quads sample no texture. The GUI's own pictures and
// texts drawn texel for pixel are drawn from one atlas. Consecutive quads
// with the same texture and clip rectangle are one draw call; clip
// rectangles become scissor boxes. GUI pixels map onto the drawable (a high-density drawable
// is covered by scaling). Needs the context current; its buffers grow to
// the largest frame and are then reused.
#pragma once

#include "engine/gui/VRectanglef.h"
#include "engine/render/VGUIAtlas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VGpuResources;
class VGUIDrawList;
class VGUITextImage;
class VTextureObject;
struct VGUIQuad;

class VGUIDrawer
{
public:
    explicit VGUIDrawer(VGpuResources& gpu);
    ~VGUIDrawer();
    VGUIDrawer(const VGUIDrawer&) = delete;
    VGUIDrawer& operator=(const VGUIDrawer&) = delete;

    struct Counts
    {
        int quads = 0;      // quads drawn
        int drawCalls = 0;  // GL draw calls they took
    };

    // Draws list into a drawable of width x height pixels.
    Counts Draw(const VGUIDrawList& list, int width, int height);

private:
    struct Vertex
    {
        float x, y;           // GUI px
        float u, v;           // texture coordinates
        std::uint8_t rgba[4]; // tint
    };

    // The fragment programs, by what a run samples.
    enum ProgramKind
    {
        kTexturedProgram,  // texture times tint: images and texts
        kPlainProgram,     // the tint alone: a quad without texture samples nothing
        kProgramCount,
    };
    struct Program
    {
        unsigned name = 0;      // 0 until made; see failed
        bool failed = false;    // does not build: never retried
        int screenUniform = -1; // uScreen
    };

    // One Draw's drawable and the GUI's size on it.
    struct Pass
    {
        int width = 0, height = 0;              // drawable px
        int screenWidth = 0, screenHeight = 0;  // GUI px
        float sx = 1.0f, sy = 1.0f;             // drawable px per GUI px
    };

    // The program of kind, built on first use; null when it does not build.
    const Program* UseProgram(ProgramKind kind, int screenWidth, int screenHeight);
    unsigned TextTexture(VGUITextImage& image);
    // Puts the quad's picture in the atlas when it is the GUI's own and drawn
    // texel for pixel; texCoord then gets its place there.
    bool PlaceInAtlas(const VGUIQuad& quad, float sx, float sy, VRectanglef& texCoord);

    // The steps of Draw, in their order.
    // Four vertices per quad into vertices, the GUI's own pictures placed in
    // the atlas (inAtlas tells which).
    void FillVertices(const std::vector<VGUIQuad>& quads, const Pass& pass);
    // The index buffer grown to cover quadCount quads (at most one index
    // range), then this frame's vertices; both buffers stay bound.
    void UploadBuffers(std::size_t quadCount);
    // Every run of the list, one draw call each, until the textured program
    // is missing; what was drawn.
    Counts DrawRuns(const VGUIDrawList& list, const Pass& pass);

    // The end of the run that starts at first: the quads after it drawn with
    // its texture (or the atlas) and clip, within one index range.
    std::size_t RunEnd(const std::vector<VGUIQuad>& quads, std::size_t first) const;
    // The program and texture of the run [first, end) bound; opaque tells
    // whether the run hides what is beneath it. False when the textured
    // program is missing: nothing more can be drawn.
    bool BindRun(const VGUIQuad* first, const VGUIQuad* end, bool atlased, const Pass& pass, bool& opaque);
    // A texture of its own bound for the run [first, end), its sampling set
    // when it is the GUI's own; whether texture and tints are opaque.
    bool BindOwnTexture(VTextureObject& texture, const VGUIQuad* first, const VGUIQuad* end, const Pass& pass);
    // The quads [first, end) of one run drawn from the bound buffers.
    static void DrawRun(std::size_t first, std::size_t end);

    VGpuResources& gpu;
    Program programs[kProgramCount];  // without the textured one no GUI is drawn
    const Program* current = nullptr; // in use in this Draw
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexQuads = 0;            // quads the index buffer covers
    std::vector<Vertex> vertices;  // this frame's, four per quad
    std::vector<bool> inAtlas;     // this frame's, per quad: drawn from the atlas
    VGUIAtlas atlas;
};
