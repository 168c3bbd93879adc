// Colour-keyed textures, without GL: which texels turn transparent, what
// colour they take so filtering shows no fringe, and how keyed textures are
// cached apart from the plain texture of the same file.
#include "SceneTestSupport.h"

#include "engine/scene/VTextureColorKey.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr Rgba K{255, 0, 255, 255};  // the key colour of these tests (magenta)
constexpr std::uint32_t kKey = 0xFF00FF;  // K as red | green << 8 | blue << 16
constexpr Rgba P{100, 20, 10, 255};
constexpr Rgba Q{200, 40, 30, 255};

std::vector<std::uint8_t> Flatten(const std::vector<Rgba>& texels)
{
    std::vector<std::uint8_t> bytes;
    for (const Rgba& t : texels)
        bytes.insert(bytes.end(), {t.r, t.g, t.b, t.a});
    return bytes;
}

void ExpectTexels(const std::vector<std::uint8_t>& pixels, const std::vector<Rgba>& expected)
{
    ASSERT_EQ(pixels.size(), expected.size() * 4);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "texel " << i);
        EXPECT_EQ(pixels[i * 4 + 0], expected[i].r);
        EXPECT_EQ(pixels[i * 4 + 1], expected[i].g);
        EXPECT_EQ(pixels[i * 4 + 2], expected[i].b);
        EXPECT_EQ(pixels[i * 4 + 3], expected[i].a);
    }
}

TEST(SceneColorKey, KeyedTexelsTurnTransparentAndTakeTheirNeighboursColour)
{
    struct SCase
    {
        const char* name;
        int width, height;
        std::uint32_t key;
        std::vector<Rgba> texels;    // top row first
        std::vector<Rgba> expected;
        int keyed;                   // texels keyed
    } cases[] = {
        {"between two colours: their average", 3, 1, kKey, {P, K, Q}, {P, {150, 30, 20, 0}, Q}, 1},
        {"waves outwards: the second takes the first's colour", 5, 1, kKey, {K, K, P, K, Q},
         {{100, 20, 10, 0}, {100, 20, 10, 0}, P, {150, 30, 20, 0}, Q}, 3},
        // (100 + 200 + 0) / 3, (20 + 40 + 0) / 3, (10 + 30 + 1) / 3 = 13.67 rounded.
        {"diagonal neighbours count, averages round", 2, 2, kKey, {K, P, Q, {0, 0, 1, 255}},
         {{100, 20, 14, 0}, P, Q, {0, 0, 1, 255}}, 1},
        {"only the exact colour is keyed", 3, 1, kKey, {{255, 0, 254, 255}, K, {254, 0, 255, 255}},
         {{255, 0, 254, 255}, {255, 0, 255, 0}, {254, 0, 255, 255}}, 1},
        {"the key's top byte is ignored", 2, 1, 0x7FFF00FF, {K, P}, {{100, 20, 10, 0}, P}, 1},
        {"black is a key like any other", 2, 1, 0x000000, {{0, 0, 0, 255}, Q}, {{200, 40, 30, 0}, Q}, 1},
        {"kept texels keep their alpha", 2, 1, kKey, {{255, 0, 255, 200}, {100, 20, 10, 77}},
         {{100, 20, 10, 0}, {100, 20, 10, 77}}, 1},
        {"all keyed: colours stay", 2, 1, kKey, {K, K}, {{255, 0, 255, 0}, {255, 0, 255, 0}}, 2},
        {"nothing keyed", 2, 1, kKey, {P, Q}, {P, Q}, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels = Flatten(c.texels);
        EXPECT_EQ(ApplyTextureColorKey(pixels, c.width, c.height, c.key), c.keyed);
        ExpectTexels(pixels, c.expected);
    }
}

TEST(SceneColorKey, SizesThatDoNotMatchThePixelsChangeNothing)
{
    struct SCase
    {
        int width, height;
    } cases[] = {{0, 1}, {1, 0}, {-1, -2}, {2, 1}, {1, 2}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::vector<std::uint8_t> pixels = Flatten({K});
        EXPECT_EQ(ApplyTextureColorKey(pixels, c.width, c.height, kKey), 0);
        ExpectTexels(pixels, {K});
    }
}

TEST(SceneColorKey, AKeyedBmpIsTransparentExactlyAtTheKeyAndApartFromThePlainOne)
{
    TestFiles files;
    // 3 x 2, top row first; a 24-bit BMP has no alpha of its own.
    const std::vector<Rgba> texels = {K, P, K, Q, K, P};
    files.Add("trees\\leaf.bmp", PixelBmp(3, 2, texels));

    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed("trees\\leaf.bmp", 1, kKey);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->GetTextureWidth(), 3);
    EXPECT_EQ(keyed->GetTextureHeight(), 2);
    EXPECT_STREQ(keyed->GetFilename(), "trees\\leaf.bmp");
    EXPECT_EQ(keyed->GetFlags(), 1);
    // Key texels: (0, 0) next to P, Q; (2, 0) next to P, K, P; (1, 1) next to
    // K, P, K, Q, P.
    const Rgba pq{150, 30, 20, 0};
    const Rgba pp{100, 20, 10, 0};
    const Rgba ppq{133, 27, 17, 0};  // (100 + 100 + 200) / 3 = 133.3, 26.7, 16.7
    ExpectTexels(keyed->GetPixels(), {pq, P, pp, Q, ppq, P});

    VTextureObject* plain = VisionTextureManager::Load2DTexture("trees\\leaf.bmp", 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, keyed);
    ExpectTexels(plain->GetPixels(), texels);  // opaque everywhere, key colour kept
    EXPECT_EQ(files.ReadCount("trees\\leaf.bmp"), 1);  // one read serves both
}

TEST(SceneColorKey, KeyedTexturesAreCachedByPathFlagsAndKey)
{
    TestFiles files;
    files.Add("Fence.BMP", PixelBmp(2, 1, {K, P}));
    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed("Fence.BMP", 1, kKey);
    ASSERT_NE(keyed, nullptr);
    struct SCase
    {
        const char* name;
        const char* path;
        int flags;
        std::uint32_t key;
        bool same;  // the same object as keyed
    } cases[] = {
        {"same request", "Fence.BMP", 1, kKey, true},
        {"path case ignored", "fence.bmp", 1, kKey, true},
        {"key's top byte ignored", "FENCE.bmp", 1, 0xFFFF00FF, true},
        {"other flags", "Fence.BMP", 0, kKey, false},
        {"other key", "Fence.BMP", 1, 0xFF00FE, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        files.Add(c.path, PixelBmp(2, 1, {K, P}));
        VTextureObject* texture = VisionTextureManager::Load2DTextureKeyed(c.path, c.flags, c.key);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture == keyed, c.same);
    }
    EXPECT_NE(VisionTextureManager::Load2DTexture("Fence.BMP", 1), keyed);
}

TEST(SceneColorKey, AKeyedTextureThatCannotLoadIsNullUntilTheWorldEnds)
{
    TestFiles files;
    EXPECT_EQ(VisionTextureManager::Load2DTextureKeyed(nullptr, 1, kKey), nullptr);
    EXPECT_EQ(VisionTextureManager::Load2DTextureKeyed("", 1, kKey), nullptr);
    EXPECT_EQ(VisionTextureManager::Load2DTextureKeyed("late.bmp", 1, kKey), nullptr);
    files.Add("late.bmp", PixelBmp(1, 1, {K}));
    EXPECT_EQ(VisionTextureManager::Load2DTextureKeyed("late.bmp", 1, kKey), nullptr);
    Vision::DeInitWorld();
    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed("late.bmp", 1, kKey);
    ASSERT_NE(keyed, nullptr);
    ExpectTexels(keyed->GetPixels(), {{255, 0, 255, 0}});
}

TEST(SceneColorKey, ReleasingAKeyedTextureForgetsItsCacheEntry)
{
    TestFiles files;
    files.Add("wire.bmp", PixelBmp(1, 1, {P}));
    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed("wire.bmp", 1, kKey);
    ASSERT_NE(keyed, nullptr);
    keyed->AddRef();
    EXPECT_EQ(keyed->Release(), 0);  // freed: the next request makes a new one
    VTextureObject* again = VisionTextureManager::Load2DTextureKeyed("wire.bmp", 1, kKey);
    ASSERT_NE(again, nullptr);
    ExpectTexels(again->GetPixels(), {P});
}

}  // namespace
