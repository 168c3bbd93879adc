// A whole run of each sample package as the game plays it: the reset, the
// package mounted and listed as the menu does, the scenario or route loaded as
// the loading dialog does, the run started at the first stop under the
// automatic driver, frames simulated, and the cab view rendered offscreen.
#include "core/LogManager.h"
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/render/VRenderer.h"
#include "formats/bve/CBveRouteParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "sim/GameController.h"
#include "support/DriverLeaksIgnored.h"
#include "support/WorldReset.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "engine/scene/VisWorld.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::filesystem::path kBundle = RAILUX_BUNDLE_DIR;
const std::filesystem::path kMaps = kBundle / "Data/Vision/Samples/Engine/Railux1.2/Maps";

class PlaySamplePackage : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        package = kMaps / (std::string(GetParam()) + ".zip");
        if (!std::filesystem::exists(package))
            GTEST_SKIP() << "the bundle is not built";
        ResetWorld();
        appData = std::filesystem::temp_directory_path() / ("railux_play_" + std::to_string(getpid()));
        ASSERT_TRUE(Vision::File.SetupRoots(kBundle.c_str(), appData.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2"));
        Vision::GetTimer()->SetManualClock(true);
        GameController::Instance().Reset();
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", package.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    }
    void TearDown() override
    {
        GameController::Instance().SetRunning(false);
        GameController::Instance().ResetGame();
        Vision::DeInitWorld();
        renderer.Shutdown();
        ResetWorld();
        std::filesystem::remove_all(appData);
    }

    // What the loading dialog does with the list's first entries.
    bool LoadFirstEntry(CMoxMapInfoParser& list)
    {
        if (list.GetScenarioCount() < 1 || list.GetTrainCount() < 1)
            return false;
        if (list.HasRoutes())
        {
            CBveRouteParser route;
            return route.Load(list.GetScenario(0)->file);
        }
        CMoxScenarioParser scenario;
        return scenario.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer());
    }

    std::optional<DriverLeaksIgnored> driverLeaks;  // from the GL context's creation; outlives the renderer
    VRenderer renderer;
    std::filesystem::path package;
    std::filesystem::path appData;
};

TEST_P(PlaySamplePackage, DrivesFromTheFirstStopAndShowsTheLine)
{
    CMoxMapInfoParser list;
    ASSERT_TRUE(list.LoadList());
    ASSERT_TRUE(LoadFirstEntry(list));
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

    driverLeaks.emplace();
    if (!renderer.Init(320, 180, true))
        GTEST_SKIP() << "no GL ES context";
    renderer.RenderFrame();
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, width, height));
    renderer.SaveScreenshotPNG((testing::TempDir() + "railux_" + GetParam() + "_cab.png").c_str());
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
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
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
