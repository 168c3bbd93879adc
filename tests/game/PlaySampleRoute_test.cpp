// A whole run of the sample BVE route as the game plays it: the reset, the
// package mounted and listed as the menu does, the route loaded as the
// loading dialog does, the run started at the first stop under the automatic
// driver, frames simulated, and the cab view rendered offscreen.
#include "core/LogManager.h"
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/render/VRenderer.h"
#include "formats/bve/CBveRouteParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "engine/scene/VisWorld.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;
const std::filesystem::path kPackage = kBundle / "Data/Vision/Samples/Engine/Railux1.2/Maps/sample_bve.zip";

class PlaySampleRoute : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kPackage))
            GTEST_SKIP() << "the bundle is not built";
        appData = std::filesystem::temp_directory_path() / ("railux_play_" + std::to_string(getpid()));
        ASSERT_TRUE(Vision::File.SetupRoots(kBundle.c_str(), appData.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2"));
        Vision::GetTimer()->SetManualClock(true);
        GameController::Instance().Reset();
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", kPackage.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    }
    void TearDown() override
    {
        GameController::Instance().SetRunning(false);
        GameController::Instance().ResetGame();
        Vision::DeInitWorld();
        renderer.Shutdown();
        Vision::File.Reset();
        LogManager::Instance().Clear();
        std::filesystem::remove_all(appData);
        Vision::GetTimer()->SetManualClock(false);
        Vision::GetTimer()->Reset();
    }

    VRenderer renderer;
    std::filesystem::path appData;
};

TEST_F(PlaySampleRoute, DrivesFromTheFirstStopAndShowsTheLine)
{
    CMoxMapInfoParser list;
    ASSERT_TRUE(list.LoadList());
    ASSERT_TRUE(list.HasRoutes());
    ASSERT_GT(list.GetScenarioCount(), 0);
    CBveRouteParser route;
    ASSERT_TRUE(route.Load(list.GetScenario(0)->file));
    EXPECT_EQ(LogManager::Instance().GetFileCount(), 0);

    CTrain* train = TrainManager::Instance().GetPlayerTrain();
    ASSERT_NE(train, nullptr);
    ASSERT_TRUE(train->HasTimetable());
    GameController& game = GameController::Instance();
    game.StartAtStop(0);
    game.SetRunning(true);
    train->SetAI(true);

    // Two minutes of play at 30 frames a second: the driver closes the doors
    // at departure time and drives off.
    const double start = train->GetPosition();
    IVTimer* timer = Vision::GetTimer();
    for (int frame = 0; frame < 30 * 120; ++frame)
    {
        timer->AdvanceManualClock(1.0 / 30.0);
        timer->Update();
        game.Update(timer->GetTimeDiff());
    }
    EXPECT_GT(train->GetPosition(), start + 100.0);
    EXPECT_GT(train->GetSpeed(), 0.0f);

    if (!renderer.Init(320, 180, true))
        GTEST_SKIP() << "no GL ES context";
    renderer.RenderFrame();
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, width, height));
    renderer.SaveScreenshotPNG((testing::TempDir() + "railux_sample_route_cab.png").c_str());
    // The lower half of the view shows the line (track, ground, structures),
    // not one flat colour.
    std::set<std::uint32_t> colours;
    for (int y = height / 2; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
