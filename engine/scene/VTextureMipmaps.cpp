#include "engine/scene/VTextureMipmaps.h"

#include <cstddef>

namespace {

// One level from the one above it (width x height, at least one side above 1).
std::vector<std::uint8_t> HalfLevel(const std::vector<std::uint8_t>& above, int width, int height)
{
    const int w = width > 1 ? width / 2 : 1;
    const int h = height > 1 ? height / 2 : 1;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
    {
        const int y0 = height > 1 ? 2 * y : 0;
        const int y1 = height > 1 ? 2 * y + 1 : 0;
        for (int x = 0; x < w; ++x)
        {
            const int x0 = width > 1 ? 2 * x : 0;
            const int x1 = width > 1 ? 2 * x + 1 : 0;
            const std::uint8_t* a = &above[(static_cast<std::size_t>(y0) * width + x0) * 4];
            const std::uint8_t* b = &above[(static_cast<std::size_t>(y0) * width + x1) * 4];
            const std::uint8_t* c = &above[(static_cast<std::size_t>(y1) * width + x0) * 4];
            const std::uint8_t* d = &above[(static_cast<std::size_t>(y1) * width + x1) * 4];
            std::uint8_t* out = &level[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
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
