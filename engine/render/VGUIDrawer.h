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

#include <cstdint>
#include <vector>

class VGpuResources;
class VGUIDrawList;
class VGUITextImage;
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

    // The program of kind, built on first use; null when it does not build.
    const Program* UseProgram(ProgramKind kind, int screenWidth, int screenHeight);
    unsigned TextTexture(VGUITextImage& image);
    // Puts the quad's picture in the atlas when it is the GUI's own and drawn
    // texel for pixel; texCoord then gets its place there.
    bool PlaceInAtlas(const VGUIQuad& quad, float sx, float sy, VRectanglef& texCoord);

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
