// A GUI font: a font file (TrueType or a collection with a face index) at a
// base pixel size. Texts are rasterised with SDL2_ttf at the base size times
// a scaling; a font file is opened once per pixel size, on first use, so
// dialogs load and lay out without opening any font.
#pragma once

#include "engine/gui/VGUITextImage.h"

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

    // Rasterises key.text (UTF-8, '\n' breaks lines) into image at
    // key.pixelSize, wrapped at key.wrapWidth when it is above 0, lines
    // aligned by key.align. Nothing happens when image already holds key.
    // An empty text, or a font file that cannot be opened (reported once on
    // standard error), leaves an image without pixels.
    void Rasterize(const VGUITextKey& key, VGUITextImage& image) const;

    // Texts rasterised since the start (each call that made new pixels).
    static long GetRasterizeCount();
    // The Noto Sans CJK collection of the system's font folder, or the empty
    // text when it is not installed.
    static const std::string& GetDefaultFontFile();
    static constexpr int kDefaultFaceIndex = 1;  // Korean first: covers English and German too
    static constexpr int kMaxPixelSize = 512;    // keeps one glyph's raster small

private:
    void* OpenSize(int size) const;  // TTF_Font*, null when the file does not open

    std::string name;                       // the ID the resource file gives
    std::string file;                       // native path of the font file
    int faceIndex = 0;                      // face in a collection
    int pixelSize = 0;                      // base size, px
    mutable std::map<int, void*> sizes;     // opened TTF_Font by pixel size
    mutable bool reported = false;          // the open failure was reported
};
