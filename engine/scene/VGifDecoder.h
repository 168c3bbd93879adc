// Our own reader of GIF images. The platform's GIF decoder writes out of
// bounds on some broken files, and a texture file is untrusted input, so GIF
// textures never reach it. Only what a texture needs is read: the first
// image, its colour table (local, else global) and the transparent index of
// the graphic control extension before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// True when the bytes start with a GIF signature ("GIF87a" or "GIF89a").
bool IsGifImage(const std::uint8_t* bytes, std::size_t count);

// Decodes the first image into RGBA pixels (rows packed, top row first). The
// transparent index gets its table colour with alpha 0; an index without a
// colour in the table is black; pixels the data stops short of are index 0,
// and so are those of an image whose data is broken part way. False (pixels
// untouched) for a broken structure, no image, a side of 0 or above maxSide,
// or an LZW code size outside 1 to 11.
bool DecodeGifImage(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                    std::vector<std::uint8_t>& pixels);
