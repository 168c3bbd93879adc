// A rasterised text: white pixels whose alpha is the glyph coverage (the
// draw colour tints them), with the key it was made from, so that it is made
// again only when the text, the font, the pixel size, the wrap width, the
// fit width or the alignment change. Copying gives an empty image: a copy
// rasterises its own.
#pragma once

#include "engine/scene/VisGpuHandle.h"

#include <cstdint>
#include <string>
#include <vector>

class VGUIFont;

enum VTextAlign
{
    VTA_LEFT = 0,    // also top
    VTA_CENTER = 1,  // centred
    VTA_RIGHT = 2,   // also bottom
};

struct VGUITextKey
{
    std::string text;             // UTF-8
    const VGUIFont* font = nullptr;
    int pixelSize = 0;            // the font's size after scaling, px
    int wrapWidth = 0;            // px, 0 = one line per line break
    int fitWidth = 0;             // px an unwrapped text is shrunk, then cut, to fit; 0 = drawn at its size
    VTextAlign align = VTA_LEFT;  // of the lines within the image

    bool operator==(const VGUITextKey& o) const
    {
        return font == o.font && pixelSize == o.pixelSize && wrapWidth == o.wrapWidth && fitWidth == o.fitWidth &&
               align == o.align && text == o.text;
    }
};

class VGUITextImage
{
public:
    VGUITextImage() = default;
    VGUITextImage(const VGUITextImage&) {}
    VGUITextImage& operator=(const VGUITextImage&)
    {
        Clear();
        return *this;
    }
    ~VGUITextImage() { Clear(); }

    // Drops the pixels and the GPU copy; the next draw rasterises again.
    void Clear();

    bool HasPixels() const { return width > 0 && height > 0; }
    bool IsMadeFrom(const VGUITextKey& other) const { return made && key == other; }

    VGUITextKey key;                   // what the pixels show
    bool made = false;                 // key is valid (an empty text makes no pixels)
    int width = 0;                     // px
    int height = 0;                    // px
    std::vector<std::uint8_t> pixels;  // RGBA, row 0 at the top
    VisGpuHandle gpu;                  // the renderer's copy
};
