// One texture holding copies of the GUI's smaller pictures and text rasters,
// so that the quads drawn texel for pixel go in a few draws rather than one
// per picture: on a software rasteriser a draw costs more than most of the
// pixels it fills. The atlas is sampled nearest only, so neighbours never
// bleed into each other and no border is needed. Copies are placed on
// shelves; a full atlas is emptied at the start of a later pass and refilled
// as pictures are drawn, at most once a second or so, so that a screen whose
// pictures never fit is not copied again every frame. Each picture's handle
// records where its copy lies.
#pragma once

#include <cstdint>

struct VisGpuHandle;

class VGUIAtlas
{
public:
    static constexpr int kSize = 2048;               // px, square
    static constexpr int kLargestArea = 512 * 512;   // px; larger pictures are drawn by themselves
    static constexpr int kPassesBetweenEmptyings = 60;

    VGUIAtlas() = default;
    ~VGUIAtlas();
    VGUIAtlas(const VGUIAtlas&) = delete;
    VGUIAtlas& operator=(const VGUIAtlas&) = delete;

    // Before a pass's Place calls: makes the texture in a new GL context and
    // empties an atlas that filled up, if it was not emptied lately.
    void BeginPass();
    // Where the copy of a width x height RGBA picture lies (x, y: its top
    // left texel), copied there when new or changed; false when it does not
    // fit, and the picture is drawn by itself.
    bool Place(VisGpuHandle& picture, int width, int height, const std::uint8_t* pixels, int& x, int& y);
    unsigned GetTexture() const { return texture; }

private:
    void Empty();
    void Upload(int x, int y, int width, int height, const std::uint8_t* pixels);

    unsigned texture = 0;            // GL name, 0 until the first pass
    unsigned contextGeneration = 0;  // of the GL context the name belongs to
    unsigned generation = 0;         // this filling's number, unique in the process
    int shelfX = 0;                  // the next free texel on the current shelf
    int shelfY = 0;                  // the current shelf's top
    int shelfHeight = 0;             // its tallest copy so far
    bool full = false;               // a picture did not fit: to be emptied
    int passesSinceEmptied = 0;      // up to kPassesBetweenEmptyings
};
