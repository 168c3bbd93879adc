// Loading a route shaped like a real one (tools/make_bench_route.py: 25 km,
// 700 objects from 770 files, 500 textures, 13,000 placements, zipped) the
// way the game does: the package mounted and listed as the menu does, then
// what the loading dialog's load tick does (the route read, the scene made
// ready for drawing). Printed per number of load threads (1, 4, all):
// "load" (ms, the route read), "upload" (ms, the scene sent to the GPU
// inside the load tick), "firstFrame" and "nextFrame" (ms, the first
// offscreen 1920 x 1080 frame after the load and the one after it). Aims:
// load under 150 ms with all cores and not slower than today with 1 thread;
// the first frame within 2x of the next. The first-frame figures are 0 without GL.
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisWorldUpload.h"
#include "engine/thread/VWorkerPool.h"
#include "formats/bve/CBveRouteParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "sim/GameController.h"
#include "world/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The generated package, made once per build folder.
std::filesystem::path Package()
{
    static const std::filesystem::path zip = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "railux_bench_route" / "full.zip";
        const std::string command =
            "python3 '" RAILUX_SOURCE_DIR "/tools/make_bench_route.py' '" + path.string() + "' 1";
        return std::system(command.c_str()) == 0 ? path : std::filesystem::path();
    }();
    return zip;
}

double RenderedFrameMilliseconds(VRenderer& renderer)
{
    const Clock::time_point start = Clock::now();
    renderer.RenderFrame();
    renderer.Finish();
    return MillisecondsSince(start);
}

void BM_RealisticRoute(benchmark::State& state)
{
    VWorkerPool::SetThreadCount(static_cast<int>(state.range(0)));
    const int threads = VWorkerPool::GetThreadCount();
    if (Package().empty())
    {
        state.SkipWithError("the route generator did not run");
        return;
    }
    static VRenderer renderer;
    GameController& game = GameController::Instance();
    if (!renderer.IsInitialized())
    {
        // The bundle's shader library and start scene, as the game starts.
        const std::filesystem::path appData = std::filesystem::temp_directory_path() / "railux_bench_route" / "app";
        Vision::File.SetupRoots(RAILUX_BUNDLE_DIR, appData.c_str());
        Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2");
        game.Reset();
        renderer.Init(1920, 1080, true);
    }
    double load = 0, upload = 0, firstFrame = 0, nextFrame = 0;
    int placed = 0;
    for (auto _ : state)
    {
        game.SetRunning(false);
        game.ResetGame();
        LogManager::Instance().Clear();
        const Clock::time_point start = Clock::now();
        Vision::File.RemoveSearchPath(":map_package/");
        Vision::File.RemoveFileSystem("map_package");
        Vision::File.AddFileSystem("map_package", Package().c_str());
        Vision::File.AddSearchPath(":map_package/");
        CMoxMapInfoParser list;
        if (!list.LoadList() || list.GetScenarioCount() < 1)
        {
            state.SkipWithError("the generated package has no route");
            return;
        }
        CBveRouteParser route;
        route.Load(list.GetScenario(0)->file);
        const double loaded = MillisecondsSince(start);
        state.SetIterationTime(loaded / 1000.0);
        load += loaded;
        const Clock::time_point uploadStart = Clock::now();
        Vision::UploadWorldResources();
        if (renderer.IsInitialized())
            renderer.Finish();
        upload += MillisecondsSince(uploadStart);
        game.StartAtStop(0);
        game.SetRunning(true);
        game.Update(1.0f / 60.0f);
        if (renderer.IsInitialized())
        {
            firstFrame += RenderedFrameMilliseconds(renderer);
            nextFrame += RenderedFrameMilliseconds(renderer);
            placed = renderer.GetStatistics().items;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = threads;
    state.counters["load"] = load / n;
    state.counters["upload"] = upload / n;
    state.counters["firstFrame"] = firstFrame / n;
    state.counters["nextFrame"] = nextFrame / n;
    state.counters["drawn"] = placed;
    state.counters["objects"] = SceneManager::Instance().GetObjectCount();
    state.counters["textures"] = SceneManager::Instance().GetTextureCount();
    state.counters["messages"] = LogManager::Instance().GetFileCount();
    game.SetRunning(false);
    game.ResetGame();
    LogManager::Instance().Clear();
    Vision::File.RemoveSearchPath(":map_package/");
    Vision::File.RemoveFileSystem("map_package");
}
// 0 = every core.
BENCHMARK(BM_RealisticRoute)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
