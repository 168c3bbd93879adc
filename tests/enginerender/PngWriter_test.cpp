// The screenshot PNG writer: what it writes reads back as the same pixels.
#include "SceneTestSupport.h"

#include "engine/render/VPngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace scenetest;

namespace {

std::string TempPng(const char* name) { return testing::TempDir() + name + std::to_string(getpid()) + ".png"; }

// The PNG file at path reads back as exactly these pixels; the file is removed.
void ExpectPngHolds(const std::string& path, const Bytes& rgba, int width, int height)
{
    std::ifstream in(path, std::ios::binary);
    const Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    VTextureObject* read = VisionTextureManager::Load2DTextureFromMemory("", png.data(), png.size(), 0);
    ASSERT_NE(read, nullptr);
    read->AddRef();
    EXPECT_EQ(read->GetTextureWidth(), width);
    EXPECT_EQ(read->GetTextureHeight(), height);
    EXPECT_EQ(read->GetPixels(), rgba);
    read->Release();
}

TEST(PngWriter, PixelsReadBackUnchanged)
{
    struct Row { const char* what; int width, height; } rows[] = {
        {"one pixel", 1, 1},
        {"odd width: the filter runs across rows of any length", 3, 2},
        {"a column", 1, 5},
        {"wide enough for long runs", 300, 4},
        {"tall enough to be compressed in several strips", 7, 301},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Every channel varies, alpha too, and neighbours differ by more than 127.
        Bytes rgba(static_cast<std::size_t>(row.width * row.height * 4));
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<std::uint8_t>(i * 151 + (i / 4) * 7);
        const std::string path = TempPng("png_writer_");
        ASSERT_TRUE(WritePngRGBA(path.c_str(), rgba.data(), row.width, row.height));
        ExpectPngHolds(path, rgba, row.width, row.height);

        // The same image kept bottom row first, with padding after each row.
        const std::size_t rowBytes = static_cast<std::size_t>(row.width) * 4, stride = rowBytes + 12;
        Bytes flipped(stride * static_cast<std::size_t>(row.height), 0xEE);
        for (int y = 0; y < row.height; ++y)
            std::copy_n(&rgba[y * rowBytes], rowBytes, &flipped[(row.height - 1 - y) * stride]);
        const std::uint8_t* top = &flipped[(row.height - 1) * stride];
        ASSERT_TRUE(WritePngRGBARows(path.c_str(), top, -static_cast<std::ptrdiff_t>(stride), row.width, row.height));
        ExpectPngHolds(path, rgba, row.width, row.height);
    }
}

TEST(PngWriter, RefusesEmptyImagesAndUnwritablePaths)
{
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    const std::string path = TempPng("png_writer_refused_");
    EXPECT_FALSE(WritePngRGBA(path.c_str(), pixel, 0, 1));
    EXPECT_FALSE(WritePngRGBA(path.c_str(), pixel, 1, -1));
    EXPECT_FALSE(WritePngRGBA(path.c_str(), nullptr, 1, 1));
    EXPECT_FALSE(WritePngRGBA(nullptr, pixel, 1, 1));
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_FALSE(WritePngRGBA("/nonexistent-folder/shot.png", pixel, 1, 1));
    // Rows closer together than a row's pixels would overlap.
    EXPECT_FALSE(WritePngRGBARows(path.c_str(), pixel, 3, 1, 1));
    EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace
