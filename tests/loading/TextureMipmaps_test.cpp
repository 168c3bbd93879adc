// Texture levels made on the CPU: sizes halve (rounded down, at least 1)
// down to 1 x 1, and each texel is the rounded mean of the 2 x 2 above it.
#include "engine/scene/VTextureMipmaps.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>

namespace {

// The first, plain implementation: the fast one must give the same bytes
// for every input.
std::vector<std::uint8_t> ReferenceHalfLevel(const std::vector<std::uint8_t>& above, int width, int height)
{
    // Halving drops an odd last column or row: a width of 5 gives 2, so source column 4 is never
    // read. A side already at 1 stays at 1.
    const int w = width > 1 ? width / 2 : 1;
    const int h = height > 1 ? height / 2 : 1;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
    {
        // With a height of 1 both rows are row 0, so each source texel counts twice and dividing
        // by 4 still gives the mean. Without that case 2 * y + 1 would read past the end of the
        // pixels.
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
            // The sum is an int, so four bytes of 255 do not overflow: (1020 + 2) / 4 = 255.
            // Adding 2 before the division rounds halves up: 0 + 1 + 2 + 3 + 2 = 8 gives 2, where
            // plain division would give 1.
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return level;
}

// Builds the whole chain by calling ReferenceHalfLevel on the level before, not on the source
// image, so rounding carries down from level to level. The source itself is not in the result, and
// a 1 x 1 image gives an empty chain.
VMipLevels ReferenceMipLevels(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    VMipLevels levels;
    // The signs are tested first, so a negative size is never converted to a huge std::size_t.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        return levels;
    while (width > 1 || height > 1)
    {
        std::vector<std::uint8_t> level = ReferenceHalfLevel(levels.empty() ? pixels : levels.back(), width, height);
        levels.push_back(std::move(level));
        // The sizes shrink only after the call, since ReferenceHalfLevel takes the size of the
        // level above. 5 x 3 goes to 2 x 1, then to 1 x 1.
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return levels;
}

// Repeats each value in all four channels, so one number stands for one texel in the expected
// levels.
std::vector<std::uint8_t> Grey(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> pixels;
    for (int v : values)
        for (int c = 0; c < 4; ++c)
            pixels.push_back(static_cast<std::uint8_t>(v));
    return pixels;
}

TEST(TextureMipmaps, LevelsHalveToOnePixel)
{
    struct SCase
    {
        int width, height;
        std::vector<std::size_t> levelBytes;  // per level, 4 per texel
    };
    const SCase cases[] = {
        {1, 1, {}},
        {2, 2, {4}},
        {8, 2, {16, 8, 4}},
        {5, 3, {8, 4}},  // 2 x 1, then 1 x 1
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const VMipLevels levels =
            MakeMipLevels(std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height * 4, 9), c.width, c.height);
        ASSERT_EQ(levels.size(), c.levelBytes.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_EQ(levels[i].size(), c.levelBytes[i]) << "level " << i + 1;
    }
}

TEST(TextureMipmaps, EachTexelIsTheRoundedMeanOfTheFourAbove)
{
    // 4 x 2: the left square 0, 1, 2, 3 (mean 1.5 rounds to 2), the right 10, 10, 10, 11 (10.25 to 10).
    const VMipLevels levels = MakeMipLevels(Grey({0, 1, 10, 10, 2, 3, 10, 11}), 4, 2);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], Grey({2, 10}));
    // 2 x 1 to 1 x 1: only a row to average: (2 + 10 + 2 + 10 + 2) / 4 = 6.
    EXPECT_EQ(levels[1], Grey({6}));
}

TEST(TextureMipmaps, RandomTexturesGiveTheLevelsOfThePlainImplementation)
{
    // The fixed seed repeats the same textures on every run, so a failing round can be run again.
    std::mt19937 random(20261226);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 2000; ++round)
    {
        const int shape = pick(0, 5);
        // Shape 0 is one column wide, shape 1 one row high, shape 2 has powers of two up to 128,
        // and shapes 3 to 5 take free sizes, odd ones included.
        const int width = shape == 0 ? 1 : shape == 2 ? 1 << pick(0, 7) : pick(1, 150);
        const int height = shape == 1 ? 1 : shape == 2 ? 1 << pick(0, 7) : pick(1, 90);
        // Bytes near 0 and 255 test the rounding at both ends, not only in between.
        const int spread = pick(0, 2);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::uint8_t& byte : pixels)
            byte = static_cast<std::uint8_t>(spread == 0 ? pick(0, 255) : spread == 1 ? pick(0, 3) : pick(252, 255));
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << width << " x " << height);
        ASSERT_EQ(MakeMipLevels(pixels, width, height), ReferenceMipLevels(pixels, width, height));
    }
}

TEST(TextureMipmaps, SizesThatDoNotMatchThePixelsGiveNoLevels)
{
    // Three texels are 12 bytes, but 2 x 2 needs 16.
    EXPECT_TRUE(MakeMipLevels(Grey({1, 2, 3}), 2, 2).empty());
    EXPECT_TRUE(MakeMipLevels({}, 0, 0).empty());
}

}  // namespace
