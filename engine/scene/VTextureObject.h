// A 2D texture of the scene: its pixels stay in memory as RGBA bytes (row 0 at
// the top, where texture coordinate v = 0 samples), so the renderer can upload
// it whenever a GL context exists, and re-upload it after UpdateRect.
#pragma once

#include "engine/scene/VRefCounter.h"
#include "engine/scene/VTextureMipmaps.h"
#include "engine/scene/VisGpuHandle.h"

#include <cstdint>
#include <string>
#include <vector>

// Pixel formats of CreateEmpty2DTexture and UpdateRect.
enum VTextureFormat
{
    VTF_R8G8B8A8 = 0,  // bytes red, green, blue, alpha (any value other than 4)
    VTF_B8G8R8A8 = 4,  // bytes blue, green, red, alpha
};

class VTextureObject : public VRefCounter
{
public:
    const char* GetFilename() const { return name.c_str(); }
    int GetTextureWidth() const { return width; }
    int GetTextureHeight() const { return height; }
    int GetFlags() const { return flags; }
    int GetFormat() const { return format; }

    // Replaces the pixels of a rectangle of mip level 0 with bytes in the
    // texture's format, rows packed. width or height 0 means the whole
    // texture. False (nothing changed) for another level, a null source or a
    // rectangle that does not lie inside the texture.
    bool UpdateRect(int level, int x, int y, int rectWidth, int rectHeight, const void* bytes);

    // The pixels as RGBA bytes, width x height x 4.
    const std::vector<std::uint8_t>& GetPixels() const { return pixels; }
    // The smaller levels of the pixels (see MakeMipLevels), made now when
    // they are not made yet or the pixels changed since.
    const VMipLevels& GetMipLevels();
    VisGpuHandle& GetGpuHandle() { return gpu; }

private:
    friend class VisionTextureManager;
    VTextureObject(bool persistent, std::string name, int flags);
    ~VTextureObject() override;

    std::string name;                  // path or name it was made with
    std::string cacheKey;              // the manager's key, empty when not cached
    int width = 0;                     // pixels
    int height = 0;                    // pixels
    int flags = 0;                     // load flags as given
    int format = VTF_R8G8B8A8;         // format of UpdateRect's bytes
    std::vector<std::uint8_t> pixels;  // RGBA, row 0 at the top
    VMipLevels mipLevels;              // of pixels, once made
    bool mipLevelsMade = false;        // mipLevels belong to the pixels as they are
    VisGpuHandle gpu;                  // the renderer's copy
};
