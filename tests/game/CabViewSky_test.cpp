// The cab view of the sample BVE route standing at its first stop, the
// camera level: the sky wraps the route's background around the viewer, so
// the line drawn on the background's horizon rows lies across the middle of
// the view and the top of the view is sky.
#include "SampleGame.h"

namespace {

struct SColour
{
    int r, g, b;
};

// The sample background (tools/make_sample_bve.py): a sky gradient from
// 30, 80, 190 at the top row to 175, 205, 240 just above a line in
// 64, 56, 96 drawn from 0.75 degrees above to 0.75 degrees below the
// horizon, land below.
constexpr SColour kHorizonLine{64, 56, 96};
constexpr SColour kSkyAboveTheLine{175, 205, 240};

class CabViewSky : public SampleGameTest
{
protected:
    void SetUp() override { Open("sample_bve"); }
};

TEST_F(CabViewSky, SampleRouteShowsItsHorizonAtTheHorizonAndSkyAtTheTop)
{
    ASSERT_TRUE(LoadFirstEntry());
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);
    GameController& game = GameController::Instance();
    game.StartAtStop(0);
    game.SetRunning(true);
    Play(60);  // the camera's blend into the cab takes 1 s

    constexpr int kWidth = 320, kHeight = 180;
    if (!RenderView(kWidth, kHeight, "railux_sample_bve_sky.png"))
        GTEST_SKIP() << "no GL ES context";

    // 75 degrees across 320 pixels: 160 / tan(37.5) = 208.5 pixels per unit
    // of tangent, so the line covers 2.7 pixels above and below the middle
    // (90), and the top row looks 23.2 degrees up.
    const auto expectColour = [&](int x, int y, SColour expected, int tolerance, const char* what) {
        SCOPED_TRACE(testing::Message() << what << " at column " << x << ", row " << y);
        const std::uint8_t* p = Pixel(x, y);
        EXPECT_NEAR(p[0], expected.r, tolerance);
        EXPECT_NEAR(p[1], expected.g, tolerance);
        EXPECT_NEAR(p[2], expected.b, tolerance);
    };
    // Columns clear of the poles and trees near the line.
    for (int x : {16, 80, 120, 240, 304})
    {
        expectColour(x, kHeight / 2 - 1, kHorizonLine, 3, "the horizon line");
        expectColour(x, kHeight / 2, kHorizonLine, 3, "the horizon line");
        expectColour(x, kHeight / 2 - 6, kSkyAboveTheLine, 6, "sky 1.6 degrees up");
    }
    // 23.2 degrees up the cylinder shows the image's row 47 of 128: 40 % of
    // the way down the gradient.
    expectColour(kWidth / 2, 0, {88, 130, 210}, 5, "sky at the top");
    // The whole top row is sky: deep blue, unlike the land and unlike the
    // paler clear colour (140, 171, 209) that a gap would show.
    for (int x = 0; x < kWidth; ++x)
    {
        const std::uint8_t* p = Pixel(x, 0);
        EXPECT_GT(p[2] - p[0], 90) << "column " << x;
    }
}

}  // namespace
