// A whole run of each sample package as the game plays it: the reset, the
// package mounted and listed as the menu does, the scenario or route loaded as
// the loading dialog does, the run started at the first stop under the
// automatic driver, frames simulated, and the cab view rendered offscreen.
#include "SampleGame.h"

#include "sim/Train.h"
#include "sim/TrainManager.h"

#include <cstdlib>
#include <set>

namespace {

class PlaySamplePackage : public SampleGameTest, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override { Open(GetParam()); }
};

TEST_P(PlaySamplePackage, DrivesFromTheFirstStopAndShowsTheLine)
{
    ASSERT_TRUE(LoadFirstEntry());
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);

    CTrain* train = TrainManager::Instance().GetPlayerTrain();
    ASSERT_NE(train, nullptr);
    ASSERT_TRUE(train->HasTimetable());
    GameController& game = GameController::Instance();
    game.StartAtStop(0);
    game.SetRunning(true);
    train->SetAI(true);

    // Two minutes of play: the driver closes the doors at departure time and
    // drives off.
    const double start = train->GetPosition();
    Play(30 * 120);
    EXPECT_GT(train->GetPosition(), start + 100.0);
    EXPECT_GT(train->GetSpeed(), 0.0f);

    const int width = 320, height = 180;
    if (!RenderView(width, height, std::string("railux_") + GetParam() + "_cab.png"))
        GTEST_SKIP() << "no GL ES context";
    // The lower half of the view shows the line (track, ground, structures),
    // not one flat colour; the scenes are flat-shaded, so a handful of
    // colours is already a picture.
    // The bottom quarter is ground and track: the background shows through
    // almost nowhere there.
    const hkvVec4& clear = Vision::GetClearColor();
    const auto toByte = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    const int background = toByte(clear.x) << 16 | toByte(clear.y) << 8 | toByte(clear.z);
    std::set<int> colours;
    int backgroundBelow = 0, below = 0;
    for (int y = height / 2; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint8_t* p = Pixel(x, y);
            const int colour = p[0] << 16 | p[1] << 8 | p[2];
            colours.insert(colour);
            if (y >= height * 3 / 4)
            {
                ++below;
                backgroundBelow += std::abs((colour >> 16) - (background >> 16)) <= 2 &&
                                   std::abs((colour >> 8 & 255) - (background >> 8 & 255)) <= 2 &&
                                   std::abs((colour & 255) - (background & 255)) <= 2;
            }
        }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_LT(backgroundBelow, below / 10);
}

INSTANTIATE_TEST_SUITE_P(Samples, PlaySamplePackage, testing::Values("sample_bve", "valley_line"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
