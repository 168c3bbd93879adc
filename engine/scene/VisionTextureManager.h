// Makes and caches the scene's textures. A texture loaded from a path is
// cached under its lower-cased path and its flags: the same pair gives the
// same object until the world is de-initialised or the texture is released.
// Images decode through SDL2_image (BMP including RLE, PNG, JPEG, GIF, TGA).
#pragma once

#include "engine/scene/VTextureObject.h"

#include <cstddef>

class VisionTextureManager
{
public:
    // Reads path through VisFileReader and decodes it; the cached texture
    // when path and flags were loaded before. Null when the file cannot be
    // read or decoded (nothing is cached then, so a later call tries again).
    static VTextureObject* Load2DTexture(const char* path, int flags);
    // Decodes an image held in memory; a non-empty name is cached like a
    // path. Null when the bytes are no image SDL2_image can read.
    static VTextureObject* Load2DTextureFromMemory(const char* name, const void* bytes, std::size_t size, int flags);
    // An uncached texture of the given size (1 to 4096 pixels each way),
    // opaque black; levels are ignored (one level). format is one of
    // VTextureFormat. Null for a size out of range.
    static VTextureObject* CreateEmpty2DTexture(const char* name, int width, int height, int levels, int format,
                                                int flags);
    // One opaque white pixel, owned by the engine: never freed.
    static VTextureObject* GetPlainWhiteTexture();

private:
    friend class VTextureObject;
    static void Forget(const VTextureObject& texture);
};
