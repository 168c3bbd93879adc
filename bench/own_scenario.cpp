// The whole load of the sample map package's scenario from its zip, as the
// menu and the loading dialog run it: mount the package, read its list,
// then the scenario with its map, tracks, trains, meshes and sounds. The
// world is reset between loads as leaving a game resets it, outside the
// timing. 20 loads; reported in milliseconds per load.
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "sim/GameController.h"
#include "sim/TrainManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
const char kPackage[] = RAILUX_BUNDLE_DIR "/Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip";
constexpr int kLoads = 20;

// One load as the game makes it; false when the package or its list is missing.
bool LoadSampleScenario()
{
    if (!Vision::File.AddFileSystem("map_package", kPackage) || !Vision::File.AddSearchPath(":map_package/"))
        return false;
    CMoxMapInfoParser list;
    if (!list.LoadList() || list.GetScenarioCount() < 1 || list.GetTrainCount() < 1)
        return false;
    CMoxScenarioParser reader;
    return reader.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer());
}

void BM_OwnScenarioLoad(benchmark::State& state)
{
    const std::filesystem::path appData = std::filesystem::temp_directory_path() / "railux-bench-scenario";
    Vision::File.SetupRoots(RAILUX_BUNDLE_DIR, appData.c_str());
    Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2");
    GameController& game = GameController::Instance();
    game.Reset();

    int messages = 0;
    for (auto _ : state)
    {
        if (!LoadSampleScenario())
        {
            state.SkipWithError("the sample package did not load; build the bundle first");
            break;
        }
        state.PauseTiming();
        messages += LogManager::Instance().GetFileCount();
        benchmark::DoNotOptimize(TrainManager::Instance().GetPlayerTrain());
        game.ResetGame();
        state.ResumeTiming();
    }
    // Files with messages over all loads: 0 for the sample package.
    state.counters["files_with_messages"] = messages;

    game.ResetGame();
    Vision::File.Reset();
    std::error_code error;
    std::filesystem::remove_all(appData, error);
}

}  // namespace

BENCHMARK(BM_OwnScenarioLoad)->Iterations(kLoads)->Unit(benchmark::kMillisecond);
