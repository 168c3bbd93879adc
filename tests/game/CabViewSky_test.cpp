// The cab view of the sample BVE route standing at its first stop, the
// camera level: the sky wraps the route's background around the viewer, so
// its land meets the ground at the horizon across the middle of the view,
// with no stripe of another colour between them, and sky lies above.
#include "SampleGame.h"

#include <cmath>

namespace {

struct SColour
{
    double r, g, b;
};

// The sample background (tools/make_sample_bve.py): a sky gradient from
// 30, 80, 190 at the top row to 175, 205, 240 at the horizon, paling into
// haze only in the 4 degrees above the horizon, where hills and tree lines
// rise up to 3.6 degrees; below the horizon fields that run from
// 104, 138, 92 at the horizon to 80, 122, 56 one degree down.
constexpr SColour kSkyTop{30, 80, 190};
constexpr SColour kSkyAtTheHorizon{175, 205, 240};
constexpr SColour kFieldsAtTheHorizon{104, 138, 92};
constexpr SColour kFieldsOneDegreeDown{80, 122, 56};

constexpr double kDegree = 3.14159265358979 / 180.0;  // radians
constexpr int kWidth = 320, kHeight = 180;             // pixels of the view

// The sky (tools/make_sky_sphere.py): a cylinder of 720 m radius whose
// centre stands 1 m above the eye, the image's rows spread evenly in height
// from row 1 at 35 degrees up to row 127 at 2 degrees down.
constexpr double kSkyRadius = 720.0;  // m
constexpr double kSkyAboveTheEye = 1.0;  // m
const double kTopSlope = std::tan(35.0 * kDegree);
const double kBottomSlope = std::tan(2.0 * kDegree);

SColour Mix(SColour a, SColour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// 75 degrees across the view: 160 / tan(37.5) = 208.5 pixels per unit of
// tangent. The centre of pixel (x, y) looks along a ray that climbs
// (90 - y - 0.5) / hypot(208.5, x + 0.5 - 160) per metre, and meets the sky
// at 720 m, where its horizon lies 1 m higher: the slope, from the sky's
// centre, of the image point the pixel shows (negative below its horizon).
double ImageSlope(int x, int y)
{
    const double pixelsPerTangent = (kWidth / 2) / std::tan(37.5 * kDegree);
    const double up = kHeight / 2 - (y + 0.5), across = x + 0.5 - kWidth / 2;
    return up / std::hypot(pixelsPerTangent, across) - kSkyAboveTheEye / kSkyRadius;
}

// The gradient runs evenly over the image's rows from its top edge to the
// row at the horizon.
SColour SkyAt(double slope)
{
    const auto row = [](double s) { return 1.0 + 126.0 * (kTopSlope - s) / (kTopSlope + kBottomSlope); };
    return Mix(kSkyTop, kSkyAtTheHorizon, row(slope) / row(0.0));
}

SColour FieldsAt(double slope)
{
    return Mix(kFieldsAtTheHorizon, kFieldsOneDegreeDown, std::atan(-slope) / kDegree);
}

class CabViewSky : public SampleGameTest
{
protected:
    void SetUp() override { Open("sample_bve"); }

    void ExpectColour(int x, int y, SColour expected, double tolerance, const char* what)
    {
        SCOPED_TRACE(testing::Message() << what << " at column " << x << ", row " << y);
        const std::uint8_t* p = Pixel(x, y);
        EXPECT_NEAR(p[0], expected.r, tolerance);
        EXPECT_NEAR(p[1], expected.g, tolerance);
        EXPECT_NEAR(p[2], expected.b, tolerance);
    }
};

TEST_F(CabViewSky, SampleRouteShowsItsHorizonAtTheHorizonAndSkyAtTheTop)
{
    ASSERT_TRUE(LoadFirstEntry());
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);
    GameController& game = GameController::Instance();
    game.StartAtStop(0);
    game.SetRunning(true);
    Play(60);  // the camera's blend into the cab takes 1 s

    if (!RenderView(kWidth, kHeight, "railux_sample_bve_sky.png"))
        GTEST_SKIP() << "no GL ES context";

    // Columns clear of the poles and trees near the horizon.
    for (int x : {16, 80, 120, 240, 304})
    {
        // The two rows over the horizon show the feet of the hills and
        // trees: green before all.
        for (int y : {kHeight / 2 - 2, kHeight / 2 - 1})
        {
            SCOPED_TRACE(testing::Message() << "land at column " << x << ", row " << y);
            const std::uint8_t* p = Pixel(x, y);
            EXPECT_GT(p[1], p[0]);
            EXPECT_GT(p[1], p[2]);
        }
        // The two rows under it show the fields, 0.2 to 0.5 degrees down,
        // this side of the ground's far edge.
        for (int y : {kHeight / 2, kHeight / 2 + 1})
        {
            ASSERT_LT(ImageSlope(x, y), 0.0);
            ExpectColour(x, y, FieldsAt(ImageSlope(x, y)), 2.5, "fields");
        }
        // 21.5 rows up lies sky above the hills and the haze: 4.8 to 5.8
        // degrees from the edges to the middle.
        ASSERT_GT(ImageSlope(x, 68), std::tan(4.0 * kDegree));
        ExpectColour(x, 68, SkyAt(ImageSlope(x, 68)), 2.5, "sky above the hills");
    }
    // The top row's middle looks 23.2 degrees up.
    ExpectColour(kWidth / 2, 0, SkyAt(ImageSlope(kWidth / 2, 0)), 2.5, "sky at the top");
    // The whole top row is sky: deep blue, unlike the land and unlike the
    // paler clear colour (140, 171, 209) that a gap would show.
    for (int x = 0; x < kWidth; ++x)
    {
        const std::uint8_t* p = Pixel(x, 0);
        EXPECT_GT(p[2] - p[0], 90) << "column " << x;
    }
}

}  // namespace
