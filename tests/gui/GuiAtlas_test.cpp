// At 1920 x 1080 the GUI's pictures and texts, drawn texel for pixel, come
// from one atlas in one draw; what is drawn from it is what the pictures
// show, also after texts change and when the atlas is full.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisWorld.h"
#include "support/DriverLeaksIgnored.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace guitest;

namespace {

// A picture's colour from its number, distinct for the first few dozen.
std::uint8_t Shade(int i, int k) { return static_cast<std::uint8_t>(40 + (i * (37 + 50 * k)) % 200); }

// Where picture i of side px lies: in rows across the screen below the
// labels, starting over on top of the first ones when the screen is full.
int Slot(int i, int side) { return i % ((1920 / side) * ((1080 - 100) / side)); }
int SlotX(int i, int side) { return (Slot(i, side) % (1920 / side)) * side; }
int SlotY(int i, int side) { return 100 + (Slot(i, side) / (1920 / side)) * side; }

// count pictures of side px, and two labels.
std::string Dialog(int count, int side)
{
    std::string xml = "<dialog class=\"VDialog\">\n";
    for (int i = 0; i < count; ++i)
    {
        xml += "<control class=\"VImageControl\" ID=\"ATLAS_IMAGE_" + std::to_string(i) + "\" x=\"" +
               std::to_string(SlotX(i, side)) + "\" y=\"" + std::to_string(SlotY(i, side)) +
               "\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\" image=\"GUI\\p" +
               std::to_string(side) + "_" + std::to_string(i) + ".bmp\"/>\n";
    }
    xml += "<control class=\"VTextLabel\" ID=\"ATLAS_LABEL_A\" x=\"0\" y=\"0\" width=\"600\" height=\"50\" "
           "text=\"WWWWWWWW\" textcolor=\"255,255,0\"/>\n"
           "<control class=\"VTextLabel\" ID=\"ATLAS_LABEL_B\" x=\"700\" y=\"0\" width=\"600\" height=\"50\" "
           "text=\"I\" textcolor=\"0,255,255\"/>\n";
    return xml + "</dialog>\n";
}

class GuiAtlasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!renderer.Init(1920, 1080, true))
            GTEST_SKIP() << "no GL context: " << renderer.GetLastError();
        Vision::DeInitWorld();
        Vision::SetClearColor({0, 0, 0, 1});
        VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
    }

    VDialog* Show(int count, int side)
    {
        for (int i = 0; i < count; ++i)
            files.WriteBytes("GUI\\p" + std::to_string(side) + "_" + std::to_string(i) + ".bmp",
                             SolidBmp(side, side, Shade(i, 0), Shade(i, 1), Shade(i, 2)));
        files.Write("GUI\\Atlas.xml", Dialog(count, side));
        return context->ShowDialog("GUI\\Atlas.xml");
    }
    // The colours at the middle of the pictures on top: the last of each place.
    void ExpectTopPictures(const std::vector<std::uint8_t>& pixels, int count, int side)
    {
        const int places = std::min(count, (1920 / side) * ((1080 - 100) / side));
        for (int i = count - places; i < count; ++i)
        {
            SCOPED_TRACE(i);
            const std::size_t at = static_cast<std::size_t>(SlotY(i, side) + side / 2) * 1920 + SlotX(i, side) + side / 2;
            EXPECT_EQ(pixels[at * 4 + 0], Shade(i, 0));
            EXPECT_EQ(pixels[at * 4 + 1], Shade(i, 1));
            EXPECT_EQ(pixels[at * 4 + 2], Shade(i, 2));
        }
    }
    std::vector<std::uint8_t> Frame()
    {
        renderer.RenderFrame();
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(pixels, w, h));
        return pixels;
    }
    void SetText(VDialog* dialog, const char* id, const char* text)
    {
        dialog->Items().FindItemById(VGUIManager::GetID(id))->SetText(text);
    }

    FreshWorld world;  // first: resets before the others and after they left
    DriverLeaksIgnored driverLeaks;
    VRenderer renderer;
    GuiFiles files;
    TestContext context;
};

TEST_F(GuiAtlasTest, PicturesAndTextsDrawnTexelForPixelTakeOneDraw)
{
    VDialog* dialog = Show(24, 16);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::uint8_t> pixels = Frame();
    EXPECT_EQ(renderer.GetStatistics().guiQuads, 26);
    EXPECT_EQ(renderer.GetStatistics().guiDrawCalls, 1);
    ExpectTopPictures(pixels, 24, 16);
}

TEST_F(GuiAtlasTest, ChangedTextsDrawAsAFreshStart)
{
    VDialog* dialog = Show(24, 16);
    ASSERT_NE(dialog, nullptr);
    Frame();
    SetText(dialog, "ATLAS_LABEL_A", "II");        // smaller: copied over its place
    SetText(dialog, "ATLAS_LABEL_B", "WWWWWWWW");  // larger: a new place
    context.Frame();
    const std::vector<std::uint8_t> changed = Frame();
    EXPECT_EQ(renderer.GetStatistics().guiDrawCalls, 1);

    // The same dialog in a new GL context, whose atlas starts empty.
    renderer.Shutdown();
    ASSERT_TRUE(renderer.Init(1920, 1080, true));
    EXPECT_EQ(Frame(), changed);
}

TEST_F(GuiAtlasTest, PicturesBeyondAFullAtlasAreDrawnByThemselves)
{
    // 20 pictures of 512 px, three places on the screen: 16 fill the atlas,
    // the others are drawn by themselves.
    VDialog* dialog = Show(20, 512);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::uint8_t> first = Frame();
    ExpectTopPictures(first, 20, 512);
    EXPECT_GT(renderer.GetStatistics().guiDrawCalls, 1);
    EXPECT_EQ(Frame(), first);
}

}  // namespace
