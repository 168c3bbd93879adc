// The GUI images of a file decoded ahead on the worker pool: the texture the
// build later loads holds the file as it was read then, a file that fails
// ahead fails at the load as it always does, and nothing ahead reports.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VGUIManager.h"
#include "engine/scene/VisionTextureManager.h"
#include "engine/thread/VWorkerPool.h"

#include <gtest/gtest.h>

using namespace guitest;

namespace {

class ImagesAheadTest : public testing::Test
{
protected:
    void SetUp() override { VWorkerPool::SetThreadCount(3); }
    void TearDown() override
    {
        VisionTextureManager::DropPersistentAhead();
        VWorkerPool::SetThreadCount(0);
    }

    // Stderr of LoadTexture(path).
    static std::string LoadReport(const char* path, VTextureObject*& texture)
    {
        testing::internal::CaptureStderr();
        texture = VGUIManager::GlobalManager().LoadTexture(path);
        return testing::internal::GetCapturedStderr();
    }

    FreshWorld world;
    GuiFiles files;
};

TEST_F(ImagesAheadTest, TheLoadTakesTheFileAsReadAhead)
{
    // Every attribute ending in "image" counts, on controls and state children.
    files.Write("GUI\\Ahead.xml", DialogXml("VDialog",
                                            "<control class=\"VImageControl\" ID=\"A\" image=\"GUI\\ahead_a.bmp\"/>"
                                            "<control class=\"VPushButton\" ID=\"B\" image=\"GUI\\ahead_a.bmp\">"
                                            "<selected image=\"GUI\\ahead_b.bmp\"/></control>"
                                            "<control class=\"VPushButton\" ID=\"C\" knobimage=\"GUI\\ahead_c.bmp\"/>"));
    const char* const images[] = {"GUI\\ahead_a.bmp", "GUI\\ahead_b.bmp", "GUI\\ahead_c.bmp"};
    const std::vector<std::uint8_t> bmp = SolidBmp(3, 2, 10, 20, 30);
    for (const char* image : images)
        files.WriteBytes(image, bmp);
    int width = 0, height = 0;
    std::vector<std::uint8_t> first;
    ASSERT_TRUE(VisionTextureManager::DecodePixels(bmp.data(), bmp.size(), width, height, first));
    VGUIManager::GlobalManager().DecodeImagesAhead("GUI\\Ahead.xml");
    // Changed after the reading ahead: the loads still see the first pixels.
    for (const char* image : images)
        files.WriteBytes(image, SolidBmp(5, 5, 200, 0, 0));
    for (const char* image : images)
    {
        SCOPED_TRACE(image);
        VTextureObject* texture = nullptr;
        EXPECT_EQ(LoadReport(image, texture), "");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetTextureWidth(), 3);
        EXPECT_EQ(texture->GetTextureHeight(), 2);
        EXPECT_EQ(texture->GetPixels(), first);
    }
}

TEST_F(ImagesAheadTest, AFileThatFailsAheadFailsAtTheLoadAsWithout)
{
    files.WriteBytes("GUI\\ahead_broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    files.Write("GUI\\Broken.xml",
                DialogXml("VDialog", "<control class=\"VImageControl\" ID=\"A\" image=\"GUI\\ahead_broken.png\"/>"
                                     "<control class=\"VImageControl\" ID=\"B\" image=\"GUI\\ahead_missing.png\"/>"));
    testing::internal::CaptureStderr();
    VGUIManager::GlobalManager().DecodeImagesAhead("GUI\\Broken.xml");
    VGUIManager::GlobalManager().DecodeImagesAhead("GUI\\NoSuchFile.xml");
    files.Write("GUI\\NotXml.xml", "<dialog><control");
    VGUIManager::GlobalManager().DecodeImagesAhead("GUI\\NotXml.xml");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // What the loads report without a decoding ahead.
    const struct { const char* image; const char* report; } loads[] = {
        {"GUI\\ahead_broken.png",
         "INFO: Texture '' is no readable image.\nGUI image 'GUI\\ahead_broken.png' cannot be loaded\n"},
        {"GUI\\ahead_missing.png", "GUI image 'GUI\\ahead_missing.png' cannot be loaded\n"},
    };
    for (const auto& load : loads)
    {
        VTextureObject* texture = nullptr;
        EXPECT_EQ(LoadReport(load.image, texture), load.report);
        EXPECT_EQ(texture, nullptr);
    }
}

}  // namespace
