// Colour keying of decoded RGBA pixels: the texels of one exact colour become
// fully transparent, so an alpha test drops them from images that carry no
// alpha of their own (24-bit BMPs). Their colour is replaced by the colour
// of the nearest kept texels, so linear filtering and mipmaps do not bleed
// the key colour into a fringe around what is kept.
#pragma once

#include <cstdint>
#include <vector>

// Keys the pixels (RGBA bytes, width x height x 4, rows packed): every texel
// whose red, green and blue equal those of keyRGB (red in bits 0 to 7, green
// in 8 to 15, blue in 16 to 23; bits 24 to 31 are ignored) gets alpha 0, the
// alpha of the others is kept. A keyed texel next to kept ones takes the
// rounded average of their colours; keyed texels further inside a keyed area
// take the average of the keyed neighbours filled before them, wave by wave
// outwards from the kept texels. When every texel is keyed the colours stay.
// Returns the number of keyed texels; does nothing (and returns 0) when the
// sizes do not match the pixels.
int ApplyTextureColorKey(std::vector<std::uint8_t>& pixels, int width, int height, std::uint32_t keyRGB);
