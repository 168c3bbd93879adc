// 24-bit and 8-bit BMPs, most of what published routes hold, read straight
// into RGBA: the platform decoder makes a surface of its own and a second
// one in RGBA before the pixels reach the texture (and reads a compressed
// file a byte at a time), and for a route's hundreds of textures that was a
// large part of the load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a BMP with the 40-byte information header, one plane, 24 bits per
// pixel and no compression whose rows are all there, as the platform decoder
// reads it (rows bottom up unless the height is negative, blue-green-red,
// rows padded to 4 bytes, pixel data at the header's offset; alpha 255).
// False, pixels untouched, for any other file, or a side above maxSide: the
// platform decoder then reads it as before.
bool DecodePlainBmp(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                    std::vector<std::uint8_t>& pixels);

// Decodes a BMP with the 40-byte information header, one plane, 8 bits per
// pixel, uncompressed or run-length encoded, whose colour table is there, as
// the platform decoder reads it (opaque colours; a run-length file's pixels
// not given take colour 0). False, pixels untouched, for any other file and
// for anything unusual the platform decoder handles in its own way: a
// colour number beyond the table, runs past a row's end or past the last
// row, position jumps, data cut short.
bool DecodePalettedBmp(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                       std::vector<std::uint8_t>& pixels);
