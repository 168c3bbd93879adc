// One whole frame of the sample map package Valley Line in the cab view, as
// the game runs it: the in-game display's clicks and ticks, the game's
// update under the automatic driver, and the offscreen 1920 x 1080 drawing of
// the scene with the display on top (Mesa's llvmpipe with 4 threads). The
// "fps" counter is the figure to watch (aim: 60 or more). Argument 1 runs the
// same frame with the display closed: the difference is the display's share
// (aim: under 2 ms). Argument 2 keeps the display but pauses the game, so no
// text changes: what is left of the share is the GUI's drawing. Skips without
// GL or without the built bundle.
#include "engine/app/VTimer.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/render/VRenderer.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kStep = 1.0f / 60.0f;  // s of engine time per frame

bool LoadValleyLine(const std::filesystem::path& appData)
{
    const std::filesystem::path bundle = RAILUX_BUNDLE_DIR;
    const std::filesystem::path package = bundle / "Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip";
    if (!std::filesystem::exists(package))
        return false;
    VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
    Vision::File.SetupRoots(bundle.c_str(), appData.c_str());
    Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2");
    Vision::GetTimer()->SetManualClock(true);
    GameController::Instance().Reset();
    GUIManager::Instance().GetContext()->CloseAllDialogs();  // the launch dialog
    Vision::File.AddFileSystem("map_package", package.c_str());
    Vision::File.AddSearchPath(":map_package/");
    CMoxMapInfoParser list;
    if (!list.LoadList() || list.GetScenarioCount() < 1 || list.GetTrainCount() < 1)
        return false;
    CMoxScenarioParser scenario;
    return scenario.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer());
}

void Frame()
{
    IVTimer* timer = Vision::GetTimer();
    timer->AdvanceManualClock(kStep);
    timer->Update();
    VGUIManager::GlobalManager().Tick(timer->GetTimeDiff());
    GameController::Instance().Update(timer->GetTimeDiff());
}

void BM_InGameFrame(benchmark::State& state)
{
    setenv("LP_NUM_THREADS", "4", 0);
    const std::filesystem::path appData =
        std::filesystem::temp_directory_path() / ("railux_bench_ingame_" + std::to_string(getpid()));
    VRenderer renderer;
    if (!renderer.Init(1920, 1080, true))
    {
        state.SkipWithError("no GL context");
        return;
    }
    if (!LoadValleyLine(appData))
    {
        state.SkipWithError("the bundle's Valley Line package is not built");
        return;
    }
    VDialog* dialog = GUIManager::Instance().ShowDialog("GUI\\Game.xml", nullptr);  // starts the run
    TrainManager::Instance().GetPlayerTrain()->SetAI(true);
    for (int i = 0; i < 60 * 45; ++i)  // the doors close and the train is under way
        Frame();
    if (state.range(0) == 1)
        GUIManager::Instance().GetContext()->CloseDialog(dialog);
    if (state.range(0) == 2)
        GameController::Instance().SetRunning(false);
    // A few drawn frames first: the first ones fill the GUI atlas, make the
    // driver's shader variants and rasterise the texts once.
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        renderer.RenderFrame();
        renderer.Finish();
    }
    const long rasterised = VGUIFont::GetRasterizeCount();
    for (auto _ : state)
    {
        Frame();
        renderer.RenderFrame();
        // Waits for the drawing: a software rasteriser otherwise discards an
        // unflushed frame at the next clear, and the frame would cost nothing.
        renderer.Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rasterised/frame"] = benchmark::Counter(
        static_cast<double>(VGUIFont::GetRasterizeCount() - rasterised) / static_cast<double>(state.iterations()));
    GameController::Instance().SetRunning(false);
    GameController::Instance().ResetGame();
    renderer.Shutdown();
    std::filesystem::remove_all(appData);
}
BENCHMARK(BM_InGameFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
