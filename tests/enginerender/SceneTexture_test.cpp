// Texture loading, caching and updating, without GL.
#include "SceneTestSupport.h"
#include "engine/scene/VSdlAllocationLimit.h"
#include "engine/scene/VTexturePrefetch.h"
#include "engine/thread/VWorkerPool.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace scenetest;

namespace {

void ExpectPixel(const VTextureObject* texture, int index, Rgba expected)
{
    const auto& p = texture->GetPixels();
    // index counts pixels row by row, 4 bytes each. The size is checked first so that a texture
    // that is too small fails here and is not read past its end.
    ASSERT_GE(p.size(), static_cast<std::size_t>(index * 4 + 4));
    EXPECT_EQ(p[index * 4 + 0], expected.r);
    EXPECT_EQ(p[index * 4 + 1], expected.g);
    EXPECT_EQ(p[index * 4 + 2], expected.b);
    EXPECT_EQ(p[index * 4 + 3], expected.a);
}

TEST(SceneTexture, DecodesEveryFormatToRgba)
{
    TestFiles files;
    const Rgba colour{200, 100, 50, 255};
    struct Row { const char* path; Bytes bytes; int width, height; } rows[] = {
        {"plain.bmp", SolidBmp(3, 2, colour), 3, 2},
        {"rle.bmp", SolidRle8Bmp(colour), 2, 2},       // run-length encoded
        {"image.tga", SolidTga(4, 1, colour), 4, 1},   // TGA has no magic number
    };
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        files.Add(row.path, row.bytes);
        VTextureObject* texture = VisionTextureManager::Load2DTexture(row.path, 0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetTextureWidth(), row.width);
        EXPECT_EQ(texture->GetTextureHeight(), row.height);
        EXPECT_STREQ(texture->GetFilename(), row.path);
        // Checking every pixel exposes row errors: the 3-pixel BMP rows carry 3 padding bytes,
        // which would turn up as black if they were read as a pixel.
        for (int i = 0; i < row.width * row.height; ++i)
            ExpectPixel(texture, i, colour);
    }
}

TEST(SceneTexture, CacheIsByLowerCasedPathAndFlags)
{
    TestFiles files;
    // Both spellings exist as files, so the second load would succeed even without the cache. The
    // pointer and the read count of 0 show that it was not read.
    files.Add("Trees\\Leaf.BMP", SolidBmp(1, 1, {1, 2, 3, 255}));
    files.Add("trees\\leaf.bmp", SolidBmp(1, 1, {1, 2, 3, 255}));
    VTextureObject* first = VisionTextureManager::Load2DTexture("Trees\\Leaf.BMP", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(VisionTextureManager::Load2DTexture("trees\\leaf.bmp", 1), first);
    EXPECT_EQ(files.ReadCount("trees\\leaf.bmp"), 0);
    // Other flags make a separate entry, so this call reads the file and gives a new object. The
    // last line reaches that entry through the other spelling.
    VTextureObject* other = VisionTextureManager::Load2DTexture("trees\\leaf.bmp", 0);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(VisionTextureManager::Load2DTexture("Trees\\Leaf.BMP", 0), other);
}

TEST(SceneTexture, FailuresGiveNullAndAreRememberedUntilTheWorldEnds)
{
    TestFiles files;
    // Begins like a PNG but goes wrong after four bytes, so the file is found and read and then
    // fails in decoding.
    files.Add("broken.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    files.Add("empty.bmp", Bytes{});
    // The first pass fails on the files themselves, the second has to fail from memory. Without
    // that record the counts below would be 2.
    for (int pass = 0; pass < 2; ++pass)
        for (const char* path : {"missing.png", "broken.png", "empty.bmp", ""})
        {
            SCOPED_TRACE(path);
            EXPECT_EQ(VisionTextureManager::Load2DTexture(path, 1), nullptr);
        }
    EXPECT_EQ(VisionTextureManager::Load2DTexture(nullptr, 1), nullptr);
    EXPECT_EQ(VisionTextureManager::Load2DTextureFromMemory("x", nullptr, 10, 0), nullptr);
    // Each failed file was read once; other flags are another texture.
    for (const char* path : {"missing.png", "broken.png", "empty.bmp"})
        EXPECT_EQ(files.ReadCount(path), 1) << path;
    EXPECT_EQ(VisionTextureManager::Load2DTexture("broken.png", 0), nullptr);
    EXPECT_EQ(files.ReadCount("broken.png"), 2);
    // The file appears later: it stays failed until the world is de-initialised.
    files.Add("missing.png", SolidBmp(1, 1, {9, 9, 9, 255}));
    EXPECT_EQ(VisionTextureManager::Load2DTexture("missing.png", 1), nullptr);
    Vision::DeInitWorld();
    // The name says png but the content is a BMP, and it still loads: a wrong extension does not
    // prevent decoding.
    EXPECT_NE(VisionTextureManager::Load2DTexture("missing.png", 1), nullptr);
    // One read came before the file existed and one after the world ended; the attempt between
    // them was answered from the remembered failure.
    EXPECT_EQ(files.ReadCount("missing.png"), 2);
}

Bytes Seed(const char* name)
{
    std::ifstream in(std::string(RAILUX_SOURCE_DIR) + "/tests/fuzz/corpus/texture/" + name, std::ios::binary);
    // A file that cannot be opened gives an empty result, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SceneTexture, ImagesDeclaringMoreThanTheLimitAreRefused)
{
    // Small files whose headers ask for gigabytes, next to a small image of each
    // kind; the first must be refused before a decoder allocates for them.
    TestFiles files;
    // At 4 bytes per pixel, 30000 x 30000 needs 3.6 billion bytes and 65535 x 65535 about 17
    // billion, more than 32 bits can count.
    struct Row
    {
        const char* name;
        int width;  // 0: refused
    } rows[] = {
        {"solid.bmp", 2},
        {"rle8.bmp", 2},
        {"solid.png", 2},
        {"solid.jpg", 2},
        {"solid.gif", 1},
        {"solid.tga", 2},
        {"bmp_declares_30000x30000.bmp", 0},
        {"png_declares_30000x30000.png", 0},
        {"jpg_declares_30000x30000.jpg", 0},
        {"gif_declares_30000x30000.gif", 0},
        {"gif_skipped_image_declares_65280x65535.gif", 0},
        {"gif_zero_image_then_65280x65535.gif", 0},
        {"tga_declares_65535x65535.tga", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        files.Add(row.name, Seed(row.name));
        VTextureObject* texture = VisionTextureManager::Load2DTexture(row.name, 0);
        if (row.width == 0)
        {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetTextureWidth(), row.width);
        // The accepted images are square, so one number serves for both sides.
        EXPECT_EQ(texture->GetTextureHeight(), row.width);
    }
    // A BMP just over the limit, with all of its pixels, is refused too.
    files.Add("wide.bmp", SolidBmp(8193, 1, {1, 2, 3, 255}));
    EXPECT_EQ(VisionTextureManager::Load2DTexture("wide.bmp", 0), nullptr);
    // Together with the file above this pins the limit at 8192 inclusive. Both files take only
    // about 24 KB, so it is the side length that decides, not the amount of data.
    files.Add("limit.bmp", SolidBmp(8192, 1, {1, 2, 3, 255}));
    EXPECT_NE(VisionTextureManager::Load2DTexture("limit.bmp", 0), nullptr);
}

TEST(SceneTexture, PngFilesCutShortAreRefusedBeforeDecoding)
{
    // The platform's PNG decoder reads on without end through a chunk that a
    // file cut short: a texture, a texture decoded ahead in a load session
    // and a GUI image (decoded ahead or not) all refuse such a file instead.
    VWorkerPool::SetThreadCount(2);  // one worker decodes ahead
    TestFiles files;
    const char* const cut[] = {
        "png_cut_inside_the_chunk_after_ihdr.png",  // a chunk of 2048 bytes of which 8 are there
        "png_cut_inside_idat.png",
        "png_without_iend.png",
    };
    VTexturePrefetch::BeginSession();
    for (const char* name : cut)
    {
        files.Add(name, Seed(name));
        VTexturePrefetch::Request(name, 1);
        VisionTextureManager::DecodePersistentAhead(name);
    }
    for (const char* name : cut)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(VisionTextureManager::Load2DTexture(name, 0), nullptr);
        EXPECT_EQ(VisionTextureManager::Load2DTexture(name, 1), nullptr);  // decoded ahead
        EXPECT_EQ(VisionTextureManager::LoadPersistent2DTexture(name), nullptr);  // decoded ahead
        EXPECT_EQ(VisionTextureManager::LoadPersistent2DTexture(name), nullptr);
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        const Bytes bytes = Seed(name);
        EXPECT_FALSE(VisionTextureManager::DecodePixels(bytes.data(), bytes.size(), width, height, pixels));
    }
    VTexturePrefetch::EndSession();
    VWorkerPool::SetThreadCount(0);
}

TEST(SceneTexture, ImagesOfOtherKindsAreRefused)
{
    // Images that SDL2_image could read, but of no kind the game's content
    // uses; the broken SVG (found by fuzzing a package's loading image) made
    // its SVG reader leak.
    auto text = [](const char* t) { return Bytes(t, t + std::strlen(t)); };
    TestFiles files;
    const std::pair<const char*, Bytes> rows[] = {
        {"image.svg", text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
                           "<rect width=\"2\" height=\"2\" fill=\"#c86432\"/></svg>")},
        {"broken.svg", text("#Settings { LocalizeFile = s;<svg LoadingImage = load.rs {  ocalizeFile = s; }")},
        {"image.ppm", text("P3\n1 1\n255\n200 100 50\n")},
    };
    for (const auto& [path, bytes] : rows)
    {
        SCOPED_TRACE(path);
        files.Add(path, bytes);
        // The first SVG and the PPM are well formed, so they are refused for their kind and not
        // for damage.
        EXPECT_EQ(VisionTextureManager::Load2DTexture(path, 0), nullptr);
    }
}

TEST(SceneTexture, WithoutAReaderNothingLoads)
{
    VisFileReader::SetFileReader(nullptr);
    // Starts with one byte in it, so the check below shows that a failed read empties the caller's
    // buffer.
    std::vector<unsigned char> bytes{1};
    EXPECT_FALSE(VisFileReader::ReadFile("ViewerMap.vscene", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(VisionTextureManager::Load2DTexture("ViewerMap.vscene", 0), nullptr);
}

TEST(SceneTexture, UpdateRectStoresBlueGreenRedAlphaAsRgba)
{
    TestFiles files;
    VTextureObject* texture = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, VTF_B8G8R8A8, 1);
    ASSERT_NE(texture, nullptr);
    ExpectPixel(texture, 0, {0, 0, 0, 255});
    // Cleared by hand, so that finding it set again below can be put down to UpdateRect.
    texture->GetGpuHandle().dirty = false;
    const std::uint8_t bgra[4] = {127, 64, 32, 255};  // blue, green, red, alpha
    // The first and third bytes change places on the way in: 127, 64, 32 is stored as 32, 64, 127.
    EXPECT_TRUE(texture->UpdateRect(0, 0, 0, 1, 1, bgra));
    ExpectPixel(texture, 0, {32, 64, 127, 255});
    EXPECT_TRUE(texture->GetGpuHandle().dirty);

    EXPECT_TRUE(texture->UpdateRect(0, 0, 0, 0, 0, bgra));  // 0 x 0: the whole texture

    VTextureObject* wide = VisionTextureManager::CreateEmpty2DTexture("", 3, 2, 1, VTF_R8G8B8A8, 0);
    const std::uint8_t rgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Pixel (1, 1) of a texture 3 wide has index 1 * 3 + 1 = 4, so the two source pixels land in 4
    // and 5. Pixel 3, just left of them, has to stay opaque black.
    EXPECT_TRUE(wide->UpdateRect(0, 1, 1, 2, 1, rgba));
    ExpectPixel(wide, 3, {0, 0, 0, 255});
    ExpectPixel(wide, 4, {1, 2, 3, 4});
    ExpectPixel(wide, 5, {5, 6, 7, 8});
    // In order: a level the texture does not have, 2 + 2 beyond the width of 3, 1 + 2 beyond the
    // height of 2, a negative x and a negative width. A rectangle that reaches outside is refused,
    // not clipped.
    struct Row { int level, x, y, w, h; } refused[] = {
        {1, 0, 0, 1, 1}, {0, 2, 0, 2, 1}, {0, 0, 1, 1, 2}, {0, -1, 0, 1, 1}, {0, 0, 0, -1, 1},
    };
    for (const Row& r : refused)
        EXPECT_FALSE(wide->UpdateRect(r.level, r.x, r.y, r.w, r.h, rgba)) << r.x << "," << r.y;
    EXPECT_FALSE(wide->UpdateRect(0, 0, 0, 1, 1, nullptr));
}

TEST(SceneTexture, EmptyTexturesNeedASensibleSize)
{
    TestFiles files;
    // Zero, negative and one past the largest side of 8192 all give null.
    for (int size : {0, -1, 8193})
        EXPECT_EQ(VisionTextureManager::CreateEmpty2DTexture("", size, 1, 1, 4, 1), nullptr) << size;
    VTextureObject* a = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, 4, 1);
    VTextureObject* b = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, 4, 1);
    EXPECT_NE(a, b);  // empty textures are never shared
}

}  // namespace

TEST(SceneTexture, SdlHandsOutNoBlockLargerThanTheLargestTexture)
{
    // What a decoder asks for when a file it could not be checked against
    // declares gigabytes; the limit is in place once the texture reader is.
    InstallSdlAllocationLimit();
    EXPECT_EQ(SDL_malloc(kSdlAllocationLimit + 1), nullptr);
    // Each factor is below the limit and only their product exceeds it, so the check has to be
    // made on count times size.
    EXPECT_EQ(SDL_calloc(kSdlAllocationLimit / 2 + 1, 2), nullptr);
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);  // count times size overflows
    void* block = SDL_malloc(64);
    ASSERT_NE(block, nullptr);
    // The result is not assigned to block: a refused realloc returns null and leaves the old block
    // allocated, and overwriting the pointer would lose it.
    EXPECT_EQ(SDL_realloc(block, kSdlAllocationLimit + 1), nullptr);
    block = SDL_realloc(block, 128);  // the block survives a refused growth
    EXPECT_NE(block, nullptr);
    SDL_free(block);
}
