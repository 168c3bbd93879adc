// Textures decoded ahead of the load that asks for them: during a session,
// Request reads and decodes a texture file on the worker pool (and keys it
// with a transparent colour, for RequestKeyed), and the texture manager takes
// the result when the load asks for that texture, instead of reading and
// decoding it there. A result is exactly what the manager would have made
// from the file itself; one that is never asked for is dropped at the end of
// the session. Without workers (one load thread) nothing is requested.
#pragma once

#include "engine/scene/VTextureMipmaps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VTexturePrefetch
{
// A decoded file.
struct SImage
{
    bool read = false;                 // the file could be read
    bool decoded = false;              // its bytes are an image
    int width = 0;                     // pixels
    int height = 0;                    // pixels
    std::vector<std::uint8_t> pixels;  // RGBA, row 0 at the top
    VMipLevels mipLevels;              // made from pixels
};

// Opens a session (main thread); sessions do not nest: the inner one is
// part of the outer.
void BeginSession();
// Waits for the session's work and drops what was not taken (main thread).
void EndSession();

// Decodes the file of path ahead, as Load2DTexture (path, flags) would read
// it; nothing outside a session or when it is already requested. Any
// thread; a request from a worker's job (a texture that an object read
// ahead names) goes before the queued work, since it is wanted soon.
void Request(const char* path, int flags);
// The same, then keyed as Load2DTextureKeyed (path, flags, keyRGB) would key it.
void RequestKeyed(const char* path, int flags, std::uint32_t keyRGB);

// The texture manager's side (main thread): the decoding of path and flags,
// waited for; false when none was requested (or it was taken already).
bool Take(const char* path, int flags, SImage& out);
// The keyed pixels of path, flags and key, waited for; false when none were
// requested or the plain texture was not made from this session's decoding.
bool TakeKeyed(const char* path, int flags, std::uint32_t keyRGB, std::vector<std::uint8_t>& pixels,
               VMipLevels& mipLevels);
}  // namespace VTexturePrefetch
