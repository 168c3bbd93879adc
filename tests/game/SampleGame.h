// One sample package of the bundle played as the game plays it: the reset,
// the package mounted and listed as the menu does, its first entry loaded as
// the loading dialog does, frames simulated on a manual clock, and the view
// rendered offscreen.
#pragma once

#include "core/LogManager.h"
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisWorld.h"
#include "formats/bve/CBveRouteParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "engine/gui/VGUIContext.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "support/DriverLeaksIgnored.h"
#include "support/WorldReset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

class SampleGameTest : public testing::Test
{
protected:
    // Resets the game and mounts the package; skips when the bundle is not built.
    void Open(const std::string& packageName)
    {
        const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
        const std::filesystem::path package =
            bundle / "Data/Vision/Samples/Engine/Railux1.2/Maps" / (packageName + ".zip");
        if (!std::filesystem::exists(package))
            GTEST_SKIP() << "the bundle is not built";
        ResetWorld();
        appData = std::filesystem::temp_directory_path() / ("railux_play_" + std::to_string(getpid()));
        opened = true;
        ASSERT_TRUE(Vision::File.SetupRoots(bundle.c_str(), appData.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2"));
        Vision::GetTimer()->SetManualClock(true);
        GameController::Instance().Reset();
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", package.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    }

    void TearDown() override
    {
        if (!opened)
            return;
        GameController::Instance().SetRunning(false);
        GameController::Instance().ResetGame();
        Vision::DeInitWorld();
        renderer.Shutdown();
        ResetWorld();
        std::filesystem::remove_all(appData);
    }

    // What the loading dialog does with the list's first entries.
    bool LoadFirstEntry()
    {
        if (!list.LoadList() || list.GetScenarioCount() < 1 || list.GetTrainCount() < 1)
            return false;
        if (list.HasRoutes())
        {
            CBveRouteParser route;
            return route.Load(list.GetScenario(0)->file);
        }
        CMoxScenarioParser scenario;
        return scenario.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer());
    }

    // Frames of play at 30 a second.
    void Play(int frames)
    {
        IVTimer* timer = Vision::GetTimer();
        for (int frame = 0; frame < frames; ++frame)
        {
            timer->AdvanceManualClock(1.0 / 30.0);
            timer->Update();
            GameController::Instance().Update(timer->GetTimeDiff());
        }
    }

    // Renders the view at width x height into frame (RGBA, top row first)
    // and writes it to the PNG file named in the test's temporary folder;
    // false when no GL ES context can be made.
    bool RenderView(int width, int height, const std::string& pngName)
    {
        driverLeaks.emplace();
        if (!renderer.Init(width, height, true))
            return false;
        // The reset opened the launch dialog; these checks are of the scene alone.
        VGUIMainContext* gui = GUIManager::Instance().GetContext();
        if (gui)
            gui->SetActivate(false);
        renderer.RenderFrame();
        if (gui)
            gui->SetActivate(true);
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(frame, w, h));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        frameWidth = w;
        renderer.SaveScreenshotPNG((testing::TempDir() + pngName).c_str());
        return w == width && h == height;
    }

    // The pixel at column x, row y of the frame rendered last.
    const std::uint8_t* Pixel(int x, int y) const { return &frame[(static_cast<std::size_t>(y) * frameWidth + x) * 4]; }

    CMoxMapInfoParser list;
    std::optional<DriverLeaksIgnored> driverLeaks;  // from the GL context's creation; outlives the renderer
    VRenderer renderer;
    std::vector<std::uint8_t> frame;  // of the last RenderView
    int frameWidth = 0;               // its width, pixels
    std::filesystem::path appData;
    bool opened = false;  // Open got past the skip, so TearDown has something to undo
};
