// Colour-keyed textures, without GL: which texels turn transparent, what
// colour they take so filtering shows no fringe, and how keyed textures are
// cached apart from the plain texture of the same file.
#include "SceneTestSupport.h"

#include "engine/scene/VTextureColorKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

using namespace scenetest;

namespace {

// The first, plain implementation: the fast one must give the same bytes
// for every input.
namespace reference {

// A keyed texel moves from kKeyed to kQueued when it joins a wave and to kFilled once its colour
// is written. kKept and kOutside never change. Only kKept and kFilled texels lend their colour.
enum TexelState : std::uint8_t
{
    kKept,
    kKeyed,
    kQueued,
    kFilled,
    kOutside,
};

// Clears the alpha of each texel that matches the key, then fills the keyed area inwards from its
// border, one ring per wave, with the rounded average of the up to eight neighbours that already
// have a colour. Works in place and returns the number of keyed texels, 0 when the sizes do not
// fit.
int ReferenceColorKey(std::vector<std::uint8_t>& pixels, int width, int height, std::uint32_t keyRGB)
{
    // The signs are tested first because two negative sizes would multiply to a positive count.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        return 0;
    // Red is the lowest byte of the key; the top byte is dropped by these casts, so it cannot
    // affect a match.
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(keyRGB), static_cast<std::uint8_t>(keyRGB >> 8),
                                 static_cast<std::uint8_t>(keyRGB >> 16)};
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // The state grid has a frame one texel wide, marked kOutside, so looking at all eight
    // neighbours of an edge texel needs no bounds checks.
    const std::ptrdiff_t stride = width + 2;
    std::vector<std::uint8_t> state(static_cast<std::size_t>(stride) * (height + 2), kOutside);
    int keyed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool isKey = p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
            if (isKey)
            {
                // Alpha takes no part in the match. It is cleared here, before the early return
                // below, so a fully keyed texture still turns transparent.
                p[3] = 0;
                ++keyed;
            }
            state[static_cast<std::size_t>((y + 1) * stride + x + 1)] = isKey ? kKeyed : kKept;
        }
    // With no keyed texel there is nothing to fill, and with no kept one there is no colour to
    // spread, so the key colour stays.
    if (keyed == 0 || keyed == static_cast<int>(count))
        return keyed;

    // Both tables list the neighbours in the same order, so one k names the same neighbour in the
    // framed grid and in the pixels. The pixel offset may only be followed after the state has
    // shown that the neighbour is not kOutside.
    const std::ptrdiff_t around[8] = {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
    const std::ptrdiff_t w = width;
    const std::ptrdiff_t aroundPixel[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    // One texel under both of its indices. In a texture 3 wide the stride is 5, so the top left
    // texel is framed 6 and pixel 0.
    struct STexel
    {
        std::ptrdiff_t framed;
        std::ptrdiff_t pixel;
    };
    std::vector<STexel> wave;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::ptrdiff_t framed = (y + 1) * stride + x + 1;
            if (state[framed] != kKeyed)
                continue;
            bool nextToKept = false;
            for (std::ptrdiff_t d : around)
                nextToKept = nextToKept || state[framed + d] == kKept;
            if (nextToKept)
            {
                // Marking texels during the scan does not disturb it, as the test above looks for
                // kKept neighbours only.
                state[framed] = kQueued;
                wave.push_back({framed, static_cast<std::ptrdiff_t>(y) * width + x});
            }
        }
    std::vector<std::uint8_t> colours;
    std::vector<STexel> next;
    while (!wave.empty())
    {
        // The colours of the whole wave are worked out before any texel becomes kFilled. Otherwise
        // later texels of the wave would average in earlier ones, and the result would depend on
        // the scan order.
        colours.clear();
        for (const STexel& texel : wave)
        {
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int k = 0; k < 8; ++k)
            {
                const std::uint8_t s = state[texel.framed + around[k]];
                if (s != kKept && s != kFilled)
                    continue;
                const std::uint8_t* t = &pixels[static_cast<std::size_t>(texel.pixel + aroundPixel[k]) * 4];
                sum[0] += t[0];
                sum[1] += t[1];
                sum[2] += t[2];
                ++n;
            }
            const std::uint8_t* own = &pixels[static_cast<std::size_t>(texel.pixel) * 4];
            // Adding n / 2 rounds to nearest: a blue sum of 41 over 3 texels gives (41 + 1) / 3 =
            // 14. Each texel of a wave touches a kept or filled one, so n is at least 1.
            for (int c = 0; c < 3; ++c)
                colours.push_back(n ? static_cast<std::uint8_t>((sum[c] + n / 2) / n) : own[c]);
        }
        next.clear();
        for (std::size_t i = 0; i < wave.size(); ++i)
        {
            std::uint8_t* out = &pixels[static_cast<std::size_t>(wave[i].pixel) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = colours[i * 3 + c];
            state[wave[i].framed] = kFilled;
        }
        // Runs after the whole wave is filled, so each texel queued here has at least one filled
        // neighbour to take its colour from.
        for (const STexel& texel : wave)
            for (int k = 0; k < 8; ++k)
            {
                const std::ptrdiff_t framed = texel.framed + around[k];
                if (state[framed] != kKeyed)
                    continue;
                // Marked at once, so a texel touched by several texels of this wave joins the next
                // one a single time.
                state[framed] = kQueued;
                next.push_back({framed, texel.pixel + aroundPixel[k]});
            }
        wave.swap(next);
    }
    return keyed;
}

}  // namespace reference

constexpr Rgba K{255, 0, 255, 255};  // the key colour of these tests (magenta)
constexpr std::uint32_t kKey = 0xFF00FF;  // K as red | green << 8 | blue << 16
// P and Q average to exactly (150, 30, 20), so cases that mix just these two do not depend on
// rounding.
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
    // A fatal failure leaves only this helper, which keeps the loop from reading past the end; the
    // calling test goes on.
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
        // The pixels are changed in place, so the count and the texels are checked from the same
        // call.
        EXPECT_EQ(ApplyTextureColorKey(pixels, c.width, c.height, c.key), c.keyed);
        ExpectTexels(pixels, c.expected);
    }
}

// Random textures of every shape: sizes from 1 x 1 up, key shares from none
// to all, keys in blobs and bands or scattered, keyed texels of any alpha,
// and kept texels one channel off the key or differing only in alpha.
std::vector<std::uint8_t> RandomKeyedTexture(std::mt19937& random, int width, int height, std::uint32_t key)
{
    // Both ends are included, and lo must not exceed hi.
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::uint8_t keyBytes[3] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                                      static_cast<std::uint8_t>(key >> 16)};
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<bool> isKey(count, false);
    // One time in five the share is exactly 0 or 100, which reaches the cases with nothing keyed
    // and everything keyed far more often than an even draw would.
    const int share = pick(0, 4) == 0 ? pick(0, 1) * 100 : pick(0, 100);  // percent
    if (pick(0, 1) == 0)
    {
        // The draw runs from 0 to 99, so a share of 0 keys nothing and a share of 100 keys every
        // texel.
        for (std::size_t i = 0; i < count; ++i)
            isKey[i] = pick(0, 99) < share;
    }
    else
    {
        // Rectangles (blobs, whole rows and columns) until the share is met.
        std::size_t keyed = 0;
        // Compares percentages without dividing: with 10 texels and a share of 25 it stops at 3
        // keyed, since 300 is not below 250. The limit on tries ends the loop when overlapping
        // rectangles gain too little.
        for (int tries = 0; tries < 200 && keyed * 100 < count * static_cast<std::size_t>(share); ++tries)
        {
            const int shape = pick(0, 3);
            // Shape 0 is a blob of at most a quarter of each side, 1 spans the full width, 2 the
            // full height, and 3 has any size. The inner max keeps the range valid when a side is
            // under 4 and the division gives 0.
            const int w = shape == 1 ? width : pick(1, std::max(1, width / (shape == 0 ? 4 : 1)));
            const int h = shape == 2 ? height : pick(1, std::max(1, height / (shape == 0 ? 4 : 1)));
            const int x0 = pick(0, width - w), y0 = pick(0, height - h);
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                {
                    const std::size_t i = static_cast<std::size_t>(y) * width + x;
                    // Texels covered by an earlier rectangle are not counted again, so keyed stays
                    // the true number.
                    keyed += isKey[i] ? 0 : 1;
                    isKey[i] = true;
                }
        }
    }
    std::vector<std::uint8_t> pixels(count * 4);
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint8_t* p = &pixels[i * 4];
        // Fills alpha as well; a planned key texel then has only its colour overwritten and keeps
        // the random alpha.
        for (int c = 0; c < 4; ++c)
            p[c] = static_cast<std::uint8_t>(pick(0, 255));
        if (isKey[i])
            for (int c = 0; c < 3; ++c)
                p[c] = keyBytes[c];
        else if (pick(0, 3) == 0)
        {
            for (int c = 0; c < 3; ++c)
                p[c] = keyBytes[c];
            // Flipping one bit always changes the byte, so this texel misses the key by one
            // channel and must be kept.
            const int off = pick(0, 2);
            p[off] = static_cast<std::uint8_t>(p[off] ^ (1 << pick(0, 7)));
        }
    }
    return pixels;
}

TEST(SceneColorKey, RandomTexturesKeyExactlyAsThePlainImplementation)
{
    // The fixed seed repeats the same rounds with the same standard library, so a reported round
    // can be reached again.
    std::mt19937 random(20261226);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 3000; ++round)
    {
        // A third of the rounds force a strip one texel wide or high, where a texel has at most
        // two neighbours.
        const int shape = pick(0, 5);
        const int width = shape == 0 ? 1 : pick(1, 70);
        const int height = shape == 1 ? 1 : pick(1, 50);
        // Keys with and without a top byte; black and white are common keys.
        const std::uint32_t keys[] = {0xFF00FF, 0x000000, 0xFFFFFF, static_cast<std::uint32_t>(random())};
        const std::uint32_t key = keys[pick(0, 3)];
        const std::vector<std::uint8_t> source = RandomKeyedTexture(random, width, height, key);
        // Both functions write into their argument, so each gets its own copy of the source.
        std::vector<std::uint8_t> expected = source;
        std::vector<std::uint8_t> actual = source;
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << width << " x " << height << ", key "
                                        << std::hex << key);
        ASSERT_EQ(ApplyTextureColorKey(actual, width, height, key),
                  reference::ReferenceColorKey(expected, width, height, key));
        ASSERT_EQ(actual, expected);
    }
}

TEST(SceneColorKey, SizesThatDoNotMatchThePixelsChangeNothing)
{
    struct SCase
    {
        // The buffer holds one texel, 4 bytes. Sizes 2 x 1 and 1 x 2 would need 8.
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
    // Every key texel touches a kept one, so all three are filled in one wave and ignore each
    // other. That is why the middle one averages only P, Q and P.
    ExpectTexels(keyed->GetPixels(), {pq, P, pp, Q, ppq, P});

    VTextureObject* plain = VisionTextureManager::Load2DTexture("trees\\leaf.bmp", 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, keyed);
    // The plain texture must show none of the keying, although both come from the same file.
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
        // Gives a row that misses the cache a file under its own spelling to load.
        files.Add(c.path, PixelBmp(2, 1, {K, P}));
        VTextureObject* texture = VisionTextureManager::Load2DTextureKeyed(c.path, c.flags, c.key);
        ASSERT_NE(texture, nullptr);
        // Compares addresses, which is meaningful only while keyed is alive; nothing in this test
        // releases it.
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
    // The file exists now, yet the result is still null: the failed request is remembered until
    // the reset below.
    EXPECT_EQ(VisionTextureManager::Load2DTextureKeyed("late.bmp", 1, kKey), nullptr);
    Vision::DeInitWorld();
    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed("late.bmp", 1, kKey);
    ASSERT_NE(keyed, nullptr);
    // The only texel is keyed and has no neighbour to copy, so it keeps the key colour with alpha
    // 0.
    ExpectTexels(keyed->GetPixels(), {{255, 0, 255, 0}});
}

TEST(SceneColorKey, ReleasingAKeyedTextureForgetsItsCacheEntry)
{
    TestFiles files;
    files.Add("wire.bmp", PixelBmp(1, 1, {P}));
    VTextureObject* keyed = VisionTextureManager::Load2DTextureKeyed("wire.bmp", 1, kKey);
    ASSERT_NE(keyed, nullptr);
    keyed->AddRef();
    // The count drops from 1 to 0, so keyed must not be used after this line.
    EXPECT_EQ(keyed->Release(), 0);  // freed: the next request makes a new one
    VTextureObject* again = VisionTextureManager::Load2DTextureKeyed("wire.bmp", 1, kKey);
    ASSERT_NE(again, nullptr);
    // Reads the pixels rather than comparing addresses, because a new object may be given the
    // freed one's address.
    ExpectTexels(again->GetPixels(), {P});
}

}  // namespace
