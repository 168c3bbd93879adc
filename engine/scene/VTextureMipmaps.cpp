#include "engine/scene/VTextureMipmaps.h"

#include <bit>
#include <cstddef>
#include <cstring>

// Two texels are read as one 64-bit word, the first one's red lowest.
static_assert(std::endian::native == std::endian::little, "texels are read as 64-bit words, first texel lowest");

namespace {

constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
constexpr std::uint32_t kEvenBytes32 = 0x00FF00FF;
constexpr std::uint32_t kHalfOfFour = 0x00020002;  // 2 in each 16-bit lane: rounds a sum of four

// One row of a level: each texel the rounded mean of two texels side by
// side in each of two rows above (one row twice when the level above is one
// high). Red and blue, then green and alpha, sum in 16-bit lanes, all four
// channels of a texel at once.
void HalfRow(const std::uint8_t* row0, const std::uint8_t* row1, int w, std::uint8_t* out)
{
    for (int x = 0; x < w; ++x)
    {
        std::uint64_t a, b;
        std::memcpy(&a, row0 + 8 * x, 8);
        std::memcpy(&b, row1 + 8 * x, 8);
        // Lanes: the two texels' red, blue (even) and green, alpha (odd),
        // each the sum over both rows; then the two texels added.
        const std::uint64_t even = (a & kEvenBytes) + (b & kEvenBytes);
        const std::uint64_t odd = ((a >> 8) & kEvenBytes) + ((b >> 8) & kEvenBytes);
        const std::uint32_t evenSum = static_cast<std::uint32_t>(even + (even >> 32));
        const std::uint32_t oddSum = static_cast<std::uint32_t>(odd + (odd >> 32));
        const std::uint32_t texel = (((evenSum + kHalfOfFour) >> 2) & kEvenBytes32) |
                                    (((oddSum + kHalfOfFour) >> 2) & kEvenBytes32) << 8;
        std::memcpy(out + 4 * x, &texel, 4);
    }
}

// One level from the one above it (width x height, at least one side above 1).
std::vector<std::uint8_t> HalfLevel(const std::vector<std::uint8_t>& above, int width, int height)
{
    const int w = width > 1 ? width / 2 : 1;
    const int h = height > 1 ? height / 2 : 1;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * h * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < h; ++y)
    {
        const std::uint8_t* row0 = &above[(height > 1 ? 2 * y : 0) * rowBytes];
        const std::uint8_t* row1 = height > 1 ? row0 + rowBytes : row0;
        std::uint8_t* out = &level[static_cast<std::size_t>(y) * w * 4];
        if (width > 1)
            HalfRow(row0, row1, w, out);
        else  // one texel from each row, counted twice
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>((2 * row0[k] + 2 * row1[k] + 2) / 4);
    }
    return level;
}

}  // namespace

VMipLevels MakeMipLevels(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    VMipLevels levels;
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        return levels;
    while (width > 1 || height > 1)
    {
        std::vector<std::uint8_t> level = HalfLevel(levels.empty() ? pixels : levels.back(), width, height);
        levels.push_back(std::move(level));
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return levels;
}
