// What the GUI draws in one frame, without GL: textured, tinted quads in
// pixels (x right, y down), each with the clip rectangle it is drawn within,
// in drawing order (later above earlier). The renderer's GUI pass draws the
// list; tests can read it. Its storage is reused from frame to frame.
#pragma once

#include "engine/gui/VColorRef.h"
#include "engine/gui/VRectanglef.h"

#include <vector>

class VTextureObject;
class VGUITextImage;

struct VGUIQuad
{
    VRectanglef rect;                   // px
    VRectanglef texCoord{0, 0, 1, 1};   // u left, v top, u right, v bottom
    VColorRef color;                    // multiplies the texture
    VTextureObject* texture = nullptr;  // an image, or null
    VGUITextImage* text = nullptr;      // a text raster, or null (both null: plain colour)
    int clip = 0;                       // index into the clip rectangles
};

class VGUIDrawList
{
public:
    // Empties the list for a screen of width x height pixels; clip 0 is the screen.
    void Begin(int width, int height);
    // Adds a quad within the current clip; a quad outside it, or with alpha
    // 0, is left out.
    void AddQuad(const VGUIQuad& quad);
    // Narrows the clip to rect (within the current one) until PopClip.
    void PushClip(const VRectanglef& rect);
    void PopClip();

    const std::vector<VGUIQuad>& GetQuads() const { return quads; }
    const std::vector<VRectanglef>& GetClipRects() const { return clipRects; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

private:
    std::vector<VGUIQuad> quads;         // in drawing order
    std::vector<VRectanglef> clipRects;  // every clip used this frame
    std::vector<int> clipStack;          // indices, the current one last
    int width = 0;                       // px
    int height = 0;                      // px
};
