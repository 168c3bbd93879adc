// Offscreen frames of small scenes, checked pixel by pixel. The camera
// stands 2 m above the ground at the origin looking along +Y; 160 x 120
// pixels with a 90 degree horizontal field of view put 80 pixels per unit of
// tangent in both directions, so a point (x, y, z) in front of the camera
// lands at column 80 + 80 x / y and row 60 - 80 (z - 2) / y. Skips when no
// GL context can be made. Each test runs on GL ES 3 (instanced draws) and
// on GL ES 2 (one draw per item).
#include "SceneTestSupport.h"

#include "engine/render/VRenderer.h"
#include "support/DriverLeaksIgnored.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace scenetest;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kTolerance = 2;  // colour steps of rounding in the pipeline

class RenderTest : public testing::TestWithParam<VRenderer::GlesVersion>
{
protected:
    void SetUp() override
    {
        if (!renderer.Init(kWidth, kHeight, true, GetParam()))
            GTEST_SKIP() << "no GL context: " << renderer.GetLastError();
        Vision::DeInitWorld();
        Vision::SetClearColor({0, 0, 0, 1});
        Vision::SetFogParameters({});
        VisContextCamera_cl* camera = Vision::GetMainCamera();
        camera->SetPosition({0, 0, 2});
        camera->SetDirection({0, 1, 0});
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(90.0f, 0.0f);
        VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(0.1f, 1000.0f);
    }

    // Renders and returns the frame's pixels, top row first.
    const std::vector<std::uint8_t>& Render()
    {
        renderer.RenderFrame();
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(frame, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return frame;
    }

    static void ExpectColour(const std::vector<std::uint8_t>& pixels, int column, int row, Rgba expected)
    {
        SCOPED_TRACE(testing::Message() << "pixel (" << column << ", " << row << ")");
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * kWidth + column) * 4];
        EXPECT_NEAR(p[0], expected.r, kTolerance);
        EXPECT_NEAR(p[1], expected.g, kTolerance);
        EXPECT_NEAR(p[2], expected.b, kTolerance);
    }

    // A far wall at y = 500 facing the camera, in the sky's colour.
    void PlaceSky(Rgba colour)
    {
        Material sky;
        std::copy(&colour.r, &colour.r + 3, sky.colour);
        PlaceShown(BuildQuadMesh({{{-1000, 500, -500}, {2000, 0, 0}, {0, 0, 1000}, sky}}));
    }

    static Material Coloured(Rgba colour)
    {
        Material m;
        m.colour[0] = colour.r;
        m.colour[1] = colour.g;
        m.colour[2] = colour.b;
        m.colour[3] = colour.a;
        return m;
    }

    DriverLeaksIgnored driverLeaks;
    TestFiles files;
    VRenderer renderer;
    std::vector<std::uint8_t> frame;
};

TEST_P(RenderTest, GroundBoxAndSkyShowTheirColoursInThePng)
{
    const Rgba groundColour{200, 100, 50, 255}, boxColour{20, 200, 20, 255}, skyColour{90, 140, 230, 255};
    files.Add("ground.bmp", SolidBmp(4, 4, groundColour));
    Material ground;
    ground.texture = VisionTextureManager::Load2DTexture("ground.bmp", 1);
    ASSERT_NE(ground.texture, nullptr);
    PlaceShown(BuildQuadMesh({Floor(-50, 0, 50, 100, 0, ground)}));
    PlaceShown(BuildBoxMesh({-1, 10, 1}, {1, 12, 3}, Coloured(boxColour)));
    PlaceSky(skyColour);

    renderer.RenderFrame();
    // ctest runs the variants of this test at once: each writes its own file.
    const std::string path = testing::TempDir() + "enginerender_scene_" + std::to_string(static_cast<int>(GetParam())) + "_" +
                             std::to_string(getpid()) + ".png";
    ASSERT_TRUE(renderer.SaveScreenshotPNG(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    const Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    VTextureObject* shot = VisionTextureManager::Load2DTextureFromMemory("", png.data(), png.size(), 0);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->GetTextureWidth(), kWidth);
    ASSERT_EQ(shot->GetTextureHeight(), kHeight);
    struct Row { int column, row; Rgba colour; const char* what; } rows[] = {
        {80, 60, boxColour, "box front face, 10 m ahead"},
        {80, 100, groundColour, "ground 4 m ahead"},
        {20, 100, groundColour, "ground 3 m to the left"},
        {80, 10, skyColour, "sky wall above the horizon"},
        {150, 5, skyColour, "sky wall at the top right"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ExpectColour(shot->GetPixels(), row.column, row.row, row.colour);
    }
    EXPECT_EQ(renderer.GetStatistics().items, 3);
}

TEST_P(RenderTest, HiddenAndClippedInstancesVanishMirroredOnesStay)
{
    const Rgba colour{250, 250, 0, 255}, black{0, 0, 0, 255};
    // One shared mesh: the two plain instances draw together in one run.
    VisStaticMesh_cl* box = BuildBoxMesh({-1, 10, 1}, {1, 12, 3}, Coloured(colour));
    VisStaticMeshInstance_cl* hidden = PlaceShown(box);
    VisStaticMeshInstance_cl* clipped = PlaceShown(box, Translation(4, 0, 0));
    // Mirrored across x = 0 and moved to the left, as the game makes left-side poles.
    hkvMat4 mirror = Translation(-4, 0, 0);
    mirror(0, 0) = -1.0f;
    VisStaticMeshInstance_cl* mirrored = PlaceShown(box, mirror);
    ASSERT_TRUE(mirrored->IsMirrored());
    const hkvVec3 centre = clipped->GetBoundingBox().getCenter();
    clipped->GetSubmeshInstance(0)->SetClipDistances(0.01f, 100.0f, centre);

    // Box centres are 10 m ahead: x = 0, 4 and -4 land on columns 80, 112 and 48.
    struct Row { int column; const char* what; } boxes[] = {{80, "hidden"}, {112, "clipped"}, {48, "mirrored"}};
    Render();
    for (const Row& box : boxes)
    {
        SCOPED_TRACE(box.what);
        ExpectColour(frame, box.column, 60, colour);  // all drawn at first
    }
    EXPECT_EQ(renderer.GetStatistics().items, 3);
    EXPECT_EQ(renderer.GetStatistics().drawCalls, GetParam() == VRenderer::GlesVersion::Newest ? 2 : 3);

    hidden->RemoveFromZones();
    clipped->GetSubmeshInstance(0)->SetClipDistances(0.01f, 5.0f, centre);  // the camera is 11 m away
    Render();
    ExpectColour(frame, 80, 60, black);
    ExpectColour(frame, 112, 60, black);
    ExpectColour(frame, 48, 60, colour);
    EXPECT_EQ(renderer.GetStatistics().items, 1);

    hidden->AssignToZones();
    Render();
    ExpectColour(frame, 80, 60, colour);
}

TEST_P(RenderTest, BrightnessTextureInSlotTwoScalesTheColour)
{
    const Rgba groundColour{200, 100, 50, 255};
    files.Add("ground.bmp", SolidBmp(2, 2, groundColour));
    Material ground;
    ground.texture = VisionTextureManager::Load2DTexture("ground.bmp", 1);
    VisStaticMesh_cl* mesh = BuildQuadMesh({Floor(-50, 0, 0, 100, 0, ground)});
    PlaceShown(mesh);                                       // left half: full brightness
    VisStaticMeshInstance_cl* dimmed = PlaceShown(mesh, Translation(50, 0, 0));  // right half

    // As a train car does: its own surface copies with a 1x1 brightness texture.
    VTextureObject* brightness = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, VTF_B8G8R8A8, 1);
    auto* set = new VisSurfaceTextureSet_cl();
    set->CreateForMesh(mesh, true);
    set->GetSurface(0)->SetAuxiliaryTexture(VAUX_BRIGHTNESS, brightness);
    dimmed->SetCustomSurfaceSet(set);
    const std::uint8_t grey[4] = {127, 127, 127, 255};  // blue, green, red, alpha
    ASSERT_TRUE(brightness->UpdateRect(0, 0, 0, 1, 1, grey));

    Render();
    ExpectColour(frame, 40, 100, groundColour);
    ExpectColour(frame, 120, 100, {100, 50, 25, 255});  // x 127 / 255

    // A new brightness shows in the next frame.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    brightness->UpdateRect(0, 0, 0, 1, 1, white);
    Render();
    ExpectColour(frame, 120, 100, groundColour);
}

TEST_P(RenderTest, BlendedSurfacesMixAndFogCoversTheDistance)
{
    const Rgba boxColour{0, 200, 0, 255};
    PlaceShown(BuildBoxMesh({-1, 10, 1}, {1, 12, 3}, Coloured(boxColour)));
    // A red pane 5 m ahead, alpha 128 of 255 (sort key 0: blended).
    PlaceShown(BuildQuadMesh({{{-1, 5, 1}, {2, 0, 0}, {0, 0, 2}, Coloured({255, 0, 0, 128})}}));
    Render();
    // 128/255 red over the green box: 128, 200 x 127/255 = 100, 0.
    ExpectColour(frame, 80, 60, {128, 100, 0, 255});
    ExpectColour(frame, 84, 60, {128, 100, 0, 255});

    VFogParameters fog;
    fog.enabled = true;
    fog.startDistance = 0.0f;
    fog.endDistance = 9.0f;  // the box is 10 m away: all fog
    fog.color = {0.0f, 0.0f, 1.0f};
    Vision::SetFogParameters(fog);
    Render();
    // The pane, 5 m away, is 5/9 fog before it is blended.
    const float f = 5.0f / 9.0f;
    const float a = 128.0f / 255.0f;
    ExpectColour(frame, 80, 60,
                 {static_cast<std::uint8_t>(255 * (1 - f) * a + 0.5f), 0,
                  static_cast<std::uint8_t>(255 * f * a + 255 * (1 - a) + 0.5f), 255});
}

TEST_P(RenderTest, KeyedTexelsShowWhatLiesBehindWithoutAFringe)
{
    // 8 x 8: the left half the key colour, the right half green. Both walls
    // use the same file with the alpha test; only the left one is keyed.
    const Rgba key{255, 0, 255, 255}, green{0, 200, 0, 255}, skyColour{90, 140, 230, 255};
    std::vector<Rgba> texels;
    for (int i = 0; i < 64; ++i)
        texels.push_back(i % 8 < 4 ? key : green);
    files.Add("fence.bmp", PixelBmp(8, 8, texels));
    Material keyed, plain;
    keyed.alphaTest = plain.alphaTest = true;
    keyed.texture = VisionTextureManager::Load2DTextureKeyed("fence.bmp", 1, 0xFF00FF);
    plain.texture = VisionTextureManager::Load2DTexture("fence.bmp", 1);
    ASSERT_NE(keyed.texture, nullptr);
    ASSERT_NE(plain.texture, nullptr);
    // Walls 10 m ahead, 4 m wide, from 1 m to 3 m high, facing the camera:
    // x -5 to -1 (columns 40 to 72) and 1 to 5 (columns 88 to 120).
    PlaceShown(BuildQuadMesh({{{-5, 10, 1}, {4, 0, 0}, {0, 0, 2}, keyed}, {{1, 10, 1}, {4, 0, 0}, {0, 0, 2}, plain}}));
    PlaceSky(skyColour);
    Render();
    struct Row { int column; Rgba colour; const char* what; } rows[] = {
        {46, skyColour, "keyed wall, key half: the sky behind"},
        {66, green, "keyed wall, green half"},
        // u = 0.55: an eighth of key texel 3 and the rest green texel 4, so
        // alpha 0.875 passes the test; the key texel's colour is green now,
        // so no magenta mixes in.
        {57, green, "keyed wall, just right of the edge"},
        {94, key, "plain wall, key half: the key colour itself"},
        {114, green, "plain wall, green half"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ExpectColour(frame, row.column, 60, row.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(Gles, RenderTest,
                         testing::Values(VRenderer::GlesVersion::Newest, VRenderer::GlesVersion::Only2),
                         [](const testing::TestParamInfo<VRenderer::GlesVersion>& info) {
                             return info.param == VRenderer::GlesVersion::Newest ? "Newest" : "Only2";
                         });

}  // namespace
