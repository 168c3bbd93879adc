/*
 * Packs small RGBA pictures into one texture, shelf by shelf from the top. BeginPass must come
 * before a pass's Place calls, as it makes the texture and is the only caller of Empty, so places
 * handed out during a pass stay valid until it ends. A picture's place counts only while its
 * recorded generation equals the atlas's, so emptying needs no visit to the handles.
 */
#include "engine/render/VGUIAtlas.h"

#include "engine/scene/VisGpuHandle.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace {

// Every filling of every atlas gets a number of its own, so that a handle
// placed in one never takes another's copy for its own.
unsigned NextGeneration()
{
    static unsigned last = 0;
    return ++last;
}

}  // namespace

VGUIAtlas::~VGUIAtlas()
{
    // After a change of context the old name may belong to another texture, so it is not deleted.
    if (texture && contextGeneration == VisGpuHandle::CurrentGeneration())
        glDeleteTextures(1, &texture);
}

void VGUIAtlas::BeginPass()
{
    if (!texture || contextGeneration != VisGpuHandle::CurrentGeneration())
    {
        // The old name went with its context and is dropped without deleting it. Empty then gives
        // a new generation, which makes every picture be copied again.
        texture = 0;
        glGenTextures(1, &texture);
        contextGeneration = VisGpuHandle::CurrentGeneration();
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Empty();
        return;
    }
    if (passesSinceEmptied < kPassesBetweenEmptyings)
        ++passesSinceEmptied;
    // An atlas that fills up 10 passes after its last emptying stays full for 50 more. Pictures
    // already placed are still served meanwhile.
    if (full && passesSinceEmptied == kPassesBetweenEmptyings)
        Empty();
}

void VGUIAtlas::Empty()
{
    generation = NextGeneration();
    shelfX = shelfY = shelfHeight = 0;
    full = false;
    passesSinceEmptied = 0;
}

bool VGUIAtlas::Place(VisGpuHandle& picture, int width, int height, const std::uint8_t* pixels, int& x, int& y)
{
    if (!texture || width <= 0 || height <= 0 || !pixels)
        return false;
    if (picture.atlasGeneration == generation && width <= picture.atlasWidth && height <= picture.atlasHeight)
    {
        // A changed picture that still fits its place is copied over it.
        if (picture.atlasStale)
            Upload(picture.atlasX, picture.atlasY, width, height, pixels);
    }
    else
    {
        // Checking both sides first keeps the product small enough for an int. A 1024 x 256
        // picture just passes the area limit.
        if (full || width > kSize || height > kSize || width * height > kLargestArea)
            return false;
        // At shelfX 2000 a picture 100 wide would end at 2100, past 2048, so it opens a new shelf
        // below the tallest copy of this one.
        if (shelfX + width > kSize)
        {
            shelfY += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        if (shelfY + height > kSize)
        {
            full = true;
            return false;
        }
        picture.atlasGeneration = generation;
        picture.atlasX = static_cast<std::uint16_t>(shelfX);
        picture.atlasY = static_cast<std::uint16_t>(shelfY);
        picture.atlasWidth = static_cast<std::uint16_t>(width);
        picture.atlasHeight = static_cast<std::uint16_t>(height);
        shelfX += width;
        shelfHeight = std::max(shelfHeight, height);
        Upload(picture.atlasX, picture.atlasY, width, height, pixels);
    }
    picture.atlasStale = false;
    x = picture.atlasX;
    y = picture.atlasY;
    return true;
}

void VGUIAtlas::Upload(int x, int y, int width, int height, const std::uint8_t* pixels)
{
    // Leaves the atlas bound on the active texture unit.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
