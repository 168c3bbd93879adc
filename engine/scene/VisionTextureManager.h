// Makes and caches the scene's textures. A texture loaded from a path is
// cached under its lower-cased path and its flags: the same pair gives the
// same object until the world is de-initialised or the texture is released.
// A colour-keyed texture is cached apart, under path, flags and key colour,
// so the keyed and the plain texture of one file are two objects.
// Images decode through SDL2_image (BMP including RLE, PNG, JPEG, GIF, TGA);
// no other kind of image is decoded, and one whose header declares more than
// 8192 pixels either way is refused before decoding. A path that cannot be
// read or decoded is remembered as failed, with its flags, until the world is
// de-initialised.
#pragma once

#include "engine/scene/VTextureObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VisionTextureManager
{
public:
    // Reads path through VisFileReader and decodes it (or takes what a load
    // session decoded ahead, see VTexturePrefetch.h); the cached texture
    // when path and flags were loaded before. Null when the file cannot be
    // read or decoded, or failed so before since the world's last
    // de-initialisation (then nothing is read).
    static VTextureObject* Load2DTexture(const char* path, int flags);
    // The texture of path and flags with a colour key applied before it is
    // ever uploaded (so before mipmapping): texels of exactly the key's red,
    // green and blue get alpha 0 and the colour of their kept neighbours
    // (see ApplyTextureColorKey). keyRGB holds red in bits 0 to 7, green in
    // 8 to 15, blue in 16 to 23; bits 24 to 31 are ignored. The pixels come
    // from Load2DTexture (path, flags), which loads or shares the plain one,
    // as they are at the first call (later UpdateRect calls on the plain
    // texture do not reach the keyed one).
    // Cached like Load2DTexture, the key being part of the cache key; null
    // when the plain texture cannot be loaded (nothing is cached then).
    static VTextureObject* Load2DTextureKeyed(const char* path, int flags, std::uint32_t keyRGB);
    // Decodes an image held in memory; a non-empty name is cached like a
    // path, and its failure remembered like one. Null when the bytes are no
    // image of the kinds above, or the name failed before.
    static VTextureObject* Load2DTextureFromMemory(const char* name, const void* bytes, std::size_t size, int flags);
    // An uncached texture of the given size (1 to 4096 pixels each way),
    // opaque black; levels are ignored (one level). format is one of
    // VTextureFormat. Null for a size out of range.
    static VTextureObject* CreateEmpty2DTexture(const char* name, int width, int height, int levels, int format,
                                                int flags);
    // The image of path decoded like Load2DTexture into a texture the engine
    // owns: uncached, and never freed by the world's de-initialisation or by
    // Release, so the caller keeps it for the process (the GUI's images).
    // Null when the file cannot be read or decoded.
    static VTextureObject* LoadPersistent2DTexture(const char* path);
    // Reads the file of path here and starts decoding it on the worker pool,
    // for the next LoadPersistent2DTexture of the same path to take (waiting
    // for it if need be) instead of decoding it itself: the GUI's first
    // images decode while the window and GL start. Nothing when the file
    // cannot be read, with one load thread, or when path is decoding
    // already. Main thread.
    static void DecodePersistentAhead(const char* path);
    // Drops the decodings ahead that no load took. Main thread.
    static void DropPersistentAhead();
    // Decodes an image held in memory into RGBA bytes (width x height x 4,
    // row 0 at the top), as the loads above do; safe on any thread. False
    // when the bytes are no image of the kinds above.
    static bool DecodePixels(const void* bytes, std::size_t size, int& width, int& height,
                             std::vector<std::uint8_t>& pixels);
    // The cache's key of a path and flags (ASCII case folded), and of the
    // keyed texture of a path, flags and key colour.
    static std::string GetCacheKey(const char* path, int flags);
    static std::string GetKeyedCacheKey(const char* path, int flags, std::uint32_t keyRGB);
    // One opaque white pixel, owned by the engine: never freed.
    static VTextureObject* GetPlainWhiteTexture();
    // Forgets the remembered failures (the world's de-initialisation does).
    static void ForgetFailures();

private:
    friend class VTextureObject;
    static void Forget(const VTextureObject& texture);
    // A persistent texture of path holding the pixels (taken from the vector).
    static VTextureObject* MakePersistent(const char* path, int width, int height, std::vector<std::uint8_t>& pixels);
};
