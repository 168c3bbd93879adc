// Uncompressed 24-bit BMPs, most of what published routes hold, read
// straight into RGBA: the platform decoder makes a surface of its own and a
// second one in RGBA before the pixels reach the texture, and for a route's
// hundreds of textures those copies were a large part of the load.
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
