// A GUI font: a font file (TrueType or a collection with a face index) at a
// base pixel size. Texts are laid out from the font's measurements and
// rasterised line by line with SDL2_ttf at the base size times a scaling; a
// font file is opened once per pixel size, on first use (the first text laid
// out or drawn at that size), so dialogs load without opening any font.
#pragma once

#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VGUITextLayout.h"

#include <map>
#include <string>

class VGUIFont
{
public:
    VGUIFont(std::string name, std::string file, int faceIndex, int pixelSize);
    ~VGUIFont();
    VGUIFont(const VGUIFont&) = delete;
    VGUIFont& operator=(const VGUIFont&) = delete;

    const std::string& GetName() const { return name; }
    int GetPixelSize() const { return pixelSize; }
    // The pixel size at a scaling: the base size times it, rounded, at least 1
    // and at most kMaxPixelSize.
    int ScaledPixelSize(float scaling) const;

    // Lays key.text (UTF-8, '\n' breaks lines) out at key.pixelSize, wrapped
    // at key.wrapWidth when it is above 0 (VGUITextLayout.h gives where lines
    // break). An unwrapped text wider than key.fitWidth, when that is above
    // 0, is laid out smaller, and cut, to fit it (layout.pixelSize tells the
    // size chosen). Nothing happens when layout already holds key. An empty
    // text, or a font file that cannot be opened (reported once on standard
    // error), gives a layout without lines and of size 0. Lines below the
    // largest text raster are left out.
    void LayOut(const VGUITextKey& key, VGUITextLayout& layout) const;
    // Rasterises the laid-out lines at the layout's pixel size (a cut line
    // with its ellipsis) into image, each line aligned by key.align within
    // the layout's width, one line skip below the one before; the image
    // takes the layout's size (cut at the largest raster). Nothing happens
    // when image already holds the layout's key; a layout without lines
    // leaves an image without pixels.
    void Rasterize(const VGUITextLayout& layout, VGUITextImage& image) const;
    // Lays key out and rasterises it (the two calls above).
    void Rasterize(const VGUITextKey& key, VGUITextImage& image) const;

    // Texts rasterised since the start (each call that made new pixels).
    static long GetRasterizeCount();
    // Texts laid out since the start (each call that measured a text).
    static long GetLayOutCount();
    // The Noto Sans CJK collection of the system's font folder, or the empty
    // text when it is not installed.
    static const std::string& GetDefaultFontFile();
    static constexpr int kDefaultFaceIndex = 1;  // Korean first: covers English and German too
    static constexpr int kMaxPixelSize = 512;    // keeps one glyph's raster small
    static constexpr int kMaxTextSize = 4096;    // px each way of a raster: within the texture limit of the GL ES drivers we run on

private:
    void* OpenSize(int size) const;  // TTF_Font*, null when the file does not open
    // Shrinks layout, laid out at its key's size and wider than the key's
    // fit width, to the size that fits it; at the least size cuts the lines
    // still too wide, each with an ellipsis.
    void FitLayout(VGUITextLayout& layout) const;

    std::string name;                       // the ID the resource file gives
    std::string file;                       // native path of the font file
    int faceIndex = 0;                      // face in a collection
    int pixelSize = 0;                      // base size, px
    mutable std::map<int, void*> sizes;     // opened TTF_Font by pixel size
    mutable bool reported = false;          // the open failure was reported
};
