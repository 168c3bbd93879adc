// One dialog drawn offscreen over the scene at 1920 x 1080 and at 1280 x 720,
// on GL ES 3 and on GL ES 2, its pixels checked and the frames written to
// PNG files for a look. Skips when no GL context can be made.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisWorld.h"
#include "support/DriverLeaksIgnored.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <tuple>

using namespace guitest;

namespace {

constexpr int kTolerance = 2;  // colour steps of rounding in the pipeline

// Authored for 1920 x 1080: a dark background, a red button in the left
// band, a blue one in the right band, a green image in the middle and a
// yellow Korean label under it.
const char kDialog[] =
    "<dialog class=\"CustomDialog\" backgroundcolor=\"30,30,30\">\n"
    "  <control class=\"VPushButton\" ID=\"RENDER_BUTTON_OK\" x=\"40\" y=\"800\" width=\"400\" height=\"120\"\n"
    "           color=\"200,40,40\" text=\"OK\" textcolor=\"255,255,255\">\n"
    "    <mouseover color=\"40,200,40\"/>\n"
    "  </control>\n"
    "  <control class=\"VPushButton\" ID=\"RENDER_BUTTON_BACK\" x=\"1480\" y=\"800\" width=\"400\" height=\"120\"\n"
    "           color=\"40,40,200\" text=\"Zurück\"/>\n"
    "  <control class=\"VImageControl\" ID=\"RENDER_IMAGE\" x=\"760\" y=\"200\" width=\"400\" height=\"300\"\n"
    "           image=\"GUI\\green.bmp\"/>\n"
    "  <control class=\"VTextLabel\" ID=\"RENDER_LABEL\" x=\"460\" y=\"540\" width=\"1000\" height=\"160\"\n"
    "           text=\"안녕하세요 기차\" textcolor=\"255,255,0\" fontscale=\"2\" align=\"center\" valign=\"center\"/>\n"
    "</dialog>\n";

struct Rgb
{
    int r, g, b;
};

class RenderDialogTest : public testing::TestWithParam<std::tuple<int, VRenderer::GlesVersion>>
{
protected:
    void SetUp() override
    {
        height = std::get<0>(GetParam());
        width = height == 1080 ? 1920 : 1280;
        if (!renderer.Init(width, height, true, std::get<1>(GetParam())))
            GTEST_SKIP() << "no GL context: " << renderer.GetLastError();
        Vision::DeInitWorld();
        Vision::SetClearColor({0, 0, 0, 1});
        VGUIManager::GlobalManager().SetScreenSize(width, height);
        files.WriteBytes("GUI\\green.bmp", SolidBmp(8, 8, 0, 180, 0));
        files.Write("GUI\\Render.xml", kDialog);
        dialog = context->ShowDialog("GUI\\Render.xml");
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { VGUIManager::GlobalManager().SetScreenSize(1920, 1080); }

    void Render(const char* name)
    {
        renderer.RenderFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.ReadPixels(pixels, w, h));
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        char file[64];
        std::snprintf(file, sizeof file, "gui_%s_%dx%d_es%d.png", name, width, height,
                      std::get<1>(GetParam()) == VRenderer::GlesVersion::Only2 ? 2 : 3);
        renderer.SaveScreenshotPNG(file);
        std::printf("frame written to %s\n", file);
    }
    // A point authored on the 1920 x 1080 screen, on this one (16:9: only scaled).
    Rgb At(float x, float y) const
    {
        const float g = static_cast<float>(height) / 1080.0f;
        const int column = static_cast<int>(x * g), row = static_cast<int>(y * g);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * width + column) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectColour(Rgb got, Rgb expected, const char* where)
    {
        SCOPED_TRACE(where);
        EXPECT_NEAR(got.r, expected.r, kTolerance);
        EXPECT_NEAR(got.g, expected.g, kTolerance);
        EXPECT_NEAR(got.b, expected.b, kTolerance);
    }
    // Pixels of an authored rectangle close to a colour.
    int CountNear(float x0, float y0, float x1, float y1, Rgb colour, int tolerance) const
    {
        const float g = static_cast<float>(height) / 1080.0f;
        int count = 0;
        for (int row = static_cast<int>(y0 * g); row < static_cast<int>(y1 * g); ++row)
            for (int column = static_cast<int>(x0 * g); column < static_cast<int>(x1 * g); ++column)
            {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * width + column) * 4];
                if (std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
                    std::abs(p[2] - colour.b) <= tolerance)
                    ++count;
            }
        return count;
    }

    FreshWorld world;  // first: resets before the others and after they left
    int width = 0, height = 0;
    DriverLeaksIgnored driverLeaks;  // from before the context to after it
    VRenderer renderer;
    GuiFiles files;
    TestContext context;
    VDialog* dialog = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_P(RenderDialogTest, TheDialogLiesOverTheScene)
{
    Render("dialog");
    ExpectColour(At(20, 20), {30, 30, 30}, "background");
    ExpectColour(At(60, 820), {200, 40, 40}, "OK button, left band");
    ExpectColour(At(1860, 900), {40, 40, 200}, "back button, right band");
    ExpectColour(At(960, 350), {0, 180, 0}, "image");
    ExpectColour(At(740, 350), {30, 30, 30}, "left of the image");
    if (VGUIFont::GetDefaultFontFile().empty())
        GTEST_SKIP() << "Noto Sans CJK is not installed: the texts are not checked";
    // The Korean glyphs: plenty of yellow within the label, none around it.
    const float g = static_cast<float>(height) / 1080.0f;
    EXPECT_GT(CountNear(460, 540, 1460, 700, {255, 255, 0}, 8), static_cast<int>(3000 * g * g));
    EXPECT_EQ(CountNear(460, 700, 1460, 790, {255, 255, 0}, 60), 0);
    // The button texts: white on red, something else than blue on blue.
    EXPECT_GT(CountNear(40, 800, 440, 920, {255, 255, 255}, 8), static_cast<int>(100 * g * g));
    EXPECT_GT(CountNear(1480, 800, 1880, 920, {40, 40, 200}, 2), 0);
    EXPECT_LT(CountNear(1480, 800, 1880, 920, {40, 40, 200}, 2), static_cast<int>(400 * 120 * g * g));
}

TEST_P(RenderDialogTest, ATouchedButtonShowsItsMouseOverColour)
{
    const float g = static_cast<float>(height) / 1080.0f;
    context.Touch().Press(0, 60 * g, 820 * g);
    context.Frame();
    Render("touched");
    ExpectColour(At(60, 820), {40, 200, 40}, "OK button touched");
    ExpectColour(At(1860, 900), {40, 40, 200}, "back button untouched");
    context.Touch().Release(0);
    context.Frame();
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderDialogTest,
                         testing::Combine(testing::Values(1080, 720),
                                          testing::Values(VRenderer::GlesVersion::Newest, VRenderer::GlesVersion::Only2)),
                         [](const auto& info) {
                             return "Height" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == VRenderer::GlesVersion::Only2 ? "Es2" : "Newest");
                         });

}  // namespace
