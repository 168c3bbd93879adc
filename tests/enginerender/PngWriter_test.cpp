// The screenshot PNG writer: what it writes reads back as the same pixels.
#include "SceneTestSupport.h"

#include "engine/render/VPngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace scenetest;

namespace {

std::string TempPng(const char* name) { return testing::TempDir() + name + std::to_string(getpid()) + ".png"; }

TEST(PngWriter, PixelsReadBackUnchanged)
{
    struct Row { const char* what; int width, height; } rows[] = {
        {"one pixel", 1, 1},
        {"odd width: the filter runs across rows of any length", 3, 2},
        {"a column", 1, 5},
        {"wide enough for long runs", 300, 4},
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
        std::ifstream in(path, std::ios::binary);
        const Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        VTextureObject* read = VisionTextureManager::Load2DTextureFromMemory("", png.data(), png.size(), 0);
        ASSERT_NE(read, nullptr);
        read->AddRef();
        EXPECT_EQ(read->GetTextureWidth(), row.width);
        EXPECT_EQ(read->GetTextureHeight(), row.height);
        EXPECT_EQ(read->GetPixels(), rgba);
        read->Release();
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
}

}  // namespace
