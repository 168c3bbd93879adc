// The outline of a text ("textoutline"): the glyphs again in the outline
// colour around the text and under it, as wide as the font size asks, fading
// with the text, and nothing of it where a file does not ask for one.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VTextLabel.h"

#include <gtest/gtest.h>

using namespace guitest;

namespace {

class TextOutlineTest : public testing::Test
{
protected:
    VDialog* Show(const std::string& attributes)
    {
        context->CloseAllDialogs();
        files.Write("GUI\\Outline.xml",
                    DialogXml("VDialog", "<control class=\"VTextLabel\" ID=\"T\" x=\"100\" y=\"200\" width=\"600\" "
                                         "height=\"300\" text=\"Gleis 3\" " +
                                             attributes + "/>"));
        return context->ShowDialog("GUI\\Outline.xml");
    }
    const std::vector<VGUIQuad>& Paint()
    {
        list.Begin(1920, 1080);
        context->Paint(list);
        return list.GetQuads();
    }

    FreshWorld world;  // first: resets before the others and after they left
    GuiFiles files;
    TestContext context;
    VGUIDrawList list;
};

TEST_F(TextOutlineTest, TheWidthIsATwelfthOfThePixelSizeAndAtLeastOnePixel)
{
    const struct
    {
        int pixelSize;
        int width;  // px
    } cases[] = {{1, 1}, {6, 1}, {12, 1}, {17, 1}, {18, 2}, {19, 2}, {30, 3}, {36, 3}, {42, 4}, {120, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pixelSize);
        EXPECT_EQ(VTextStateSet::OutlineWidth(c.pixelSize), c.width);
    }
}

TEST_F(TextOutlineTest, AnOutlinedTextDrawsEightShiftedCopiesUnderItInTheOutlineColour)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    // The shift follows the pixel size of the default font at the scale.
    ASSERT_NE(Show("textcolor=\"250,240,230\" textoutline=\"10,20,30,200\" fontscale=\"1.5\""), nullptr);
    const std::vector<VGUIQuad> quads = Paint();
    ASSERT_EQ(quads.size(), 9u);
    const VGUIQuad& text = quads.back();
    EXPECT_EQ(text.color, VColorRef(250, 240, 230));
    const VGUIFont* font = VGUIManager::GlobalManager().GetFont(nullptr);
    ASSERT_NE(font, nullptr);
    const float shift = static_cast<float>(VTextStateSet::OutlineWidth(font->ScaledPixelSize(1.5f)));
    int seen = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            if (dx == 0 && dy == 0)
                continue;
            const VGUIQuad& copy = quads[seen++];
            SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
            EXPECT_EQ(copy.color, VColorRef(10, 20, 30, 200));
            EXPECT_EQ(copy.text, text.text);
            EXPECT_EQ(copy.rect.left, text.rect.left + dx * shift);
            EXPECT_EQ(copy.rect.top, text.rect.top + dy * shift);
            EXPECT_EQ(copy.rect.GetSizeX(), text.rect.GetSizeX());
            EXPECT_EQ(copy.rect.GetSizeY(), text.rect.GetSizeY());
        }
}

TEST_F(TextOutlineTest, TheOutlineFadesWithTheTextAndIsOffUnlessAskedFor)
{
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    const struct
    {
        const char* attributes;
        std::size_t quads;        // drawn
        std::uint8_t outlineAlpha; // of the copies
    } cases[] = {
        {"", 1, 0},                                                        // no outline: the text alone
        {"textoutline=\"0,0,0,0\"", 1, 0},                                 // a transparent one is none
        {"textoutline=\"0,0,0\"", 9, 255},                                 // opaque without an alpha
        {"textcolor=\"255,255,255,128\" textoutline=\"0,0,0,200\"", 9, 100},  // 200 x 128 / 255
        {"textcolor=\"255,255,255,0\" textoutline=\"0,0,0,255\"", 0, 0},    // a hidden text hides it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_NE(Show(c.attributes), nullptr);
        const std::vector<VGUIQuad>& quads = Paint();
        ASSERT_EQ(quads.size(), c.quads);
        if (c.quads == 9)
        {
            EXPECT_EQ(quads[0].color.a, c.outlineAlpha);
        }
    }
}

TEST_F(TextOutlineTest, AMalformedOutlineColourIsReportedAndTheDialogDoesNotOpen)
{
    EXPECT_EQ(Show("textoutline=\"0,0\""), nullptr);
    EXPECT_EQ(Show("textoutline=\"black\""), nullptr);
}

}  // namespace
