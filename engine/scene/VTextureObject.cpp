/*
 * Keeps a texture's pixels in RGBA order whatever its source format. An update rewrites them,
 * marks the GPU copy as changed and outdates the mip levels, which are rebuilt when next asked
 * for.
 */
#include "engine/scene/VTextureObject.h"

#include "engine/scene/VisionTextureManager.h"

#include <cstring>

VTextureObject::VTextureObject(bool persistent, std::string textureName, int textureFlags)
    : VRefCounter(persistent ? VWT_COUNT : VWT_TEXTURE), name(std::move(textureName)), flags(textureFlags)
{
}

VTextureObject::~VTextureObject()
{
    VisionTextureManager::Forget(*this);
    gpu.Free(VGPU_TEXTURE);
}

bool VTextureObject::UpdateRect(int level, int x, int y, int rectWidth, int rectHeight, const void* bytes)
{
    // One zero side is enough to select the whole texture; the position and the other side are
    // then ignored.
    if (rectWidth == 0 || rectHeight == 0)
    {
        x = y = 0;
        rectWidth = width;
        rectHeight = height;
    }
    // Subtracting keeps the test from overflowing as x + rectWidth could: at width 256, a 64 wide
    // rectangle fits up to x = 192.
    if (level != 0 || !bytes || x < 0 || y < 0 || rectWidth <= 0 || rectHeight <= 0 || x > width - rectWidth ||
        y > height - rectHeight)
        return false;
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    const bool bgra = format == VTF_B8G8R8A8;
    for (int row = 0; row < rectHeight; ++row)
    {
        std::uint8_t* out = &pixels[(static_cast<std::size_t>(y + row) * width + x) * 4];
        for (int column = 0; column < rectWidth; ++column, source += 4, out += 4)
        {
            // Only red and blue trade places between the two formats.
            out[0] = source[bgra ? 2 : 0];
            out[1] = source[1];
            out[2] = source[bgra ? 0 : 2];
            out[3] = source[3];
        }
    }
    gpu.MarkChanged();
    mipLevelsMade = false;
    return true;
}

const VMipLevels& VTextureObject::GetMipLevels()
{
    if (!mipLevelsMade)
    {
        mipLevels = MakeMipLevels(pixels, width, height);
        mipLevelsMade = true;
    }
    return mipLevels;
}
