// Texture levels made on the CPU: sizes halve (rounded down, at least 1)
// down to 1 x 1, and each texel is the rounded mean of the 2 x 2 above it.
#include "engine/scene/VTextureMipmaps.h"

#include <gtest/gtest.h>

namespace {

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

TEST(TextureMipmaps, SizesThatDoNotMatchThePixelsGiveNoLevels)
{
    EXPECT_TRUE(MakeMipLevels(Grey({1, 2, 3}), 2, 2).empty());
    EXPECT_TRUE(MakeMipLevels({}, 0, 0).empty());
}

}  // namespace
