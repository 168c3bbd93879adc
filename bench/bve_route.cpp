// Loading BVE routes: the bundle's sample package, ten loads; and a generated
// route of 50 km with 1,000 distinct CSV objects and 20,000 free-object
// placements (no textures), whole and in two cut-down variants that show
// where the time goes (the objects alone; the statements without objects).
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/bve/CBveRouteParser.h"
#include "sim/GameController.h"
#include "world/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kObjects = 1000;         // distinct CSV files
constexpr int kBlocks = 2000;          // 25 m blocks carrying free objects (50 km)
constexpr int kObjectsPerBlock = 10;   // so 20,000 placements

// What leaving a run for the menu does: the world cleared and made again,
// with the bundle's shader library and sky found as in the game (without
// them every new surface asks for the library again, with a message).
void ResetWorld()
{
    static const bool bundleMounted = [] {
        Vision::File.AddFileSystem("havok_sdk", RAILUX_BUNDLE_DIR);
        Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2");
        return true;
    }();
    (void)bundleMounted;
    GameController::Instance().ResetGame();
    LogManager::Instance().Clear();
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The generated package, written once; withObjects / withPlacements choose
// the variant of its route file.
std::filesystem::path GeneratedPackage()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "railux_bench_bve_route";
        std::filesystem::remove_all(root);
        for (int i = 0; i < kObjects; ++i)
        {
            char name[64];
            std::snprintf(name, sizeof name, "railway/object/obj%04d.csv", i);
            Write(root / name, "CreateMeshBuilder\nCube, 0.5, " + std::to_string(1.0 + i * 0.001) +
                                   ", 0.5\nSetColor, 200, 100, 50\n");
        }
        Write(root / "train/t/Train.dat", "BVE2000000\n#Car\n0\n1\n0\n1\n20\n");
        return root;
    }();
    return folder;
}

std::string GeneratedRoute(bool withObjects, bool withPlacements)
{
    std::string route = "Train.Folder t\n";
    if (withObjects)
        for (int i = 0; i < kObjects; ++i)
        {
            char line[64];
            std::snprintf(line, sizeof line, "Structure.FreeObj(%d) obj%04d.csv\n", i, i);
            route += line;
        }
    route += "With Track\n500,.Sta A;10.00;10.0030;;-1\n600,.Stop 1;5;5\n";
    for (int b = 0; b < kBlocks; ++b)
    {
        const int position = b * 25;
        route += std::to_string(position);
        if (position % 1000 == 0)
            route += position % 2000 ? ",.Curve 0,.Pitch 0" : ",.Curve 1200;0,.Pitch 5";
        if (withPlacements)
            for (int k = 0; k < kObjectsPerBlock; ++k)
                route += ",.FreeObj 0;" + std::to_string((b * kObjectsPerBlock + k) % kObjects) + ";" +
                         std::to_string(k % 2 ? 6 + k : -6 - k) + ";0;" + std::to_string(k * 30);
        route += "\n";
    }
    route += "49500,.Sta B;10.30;;;-1\n49600,.Stop 1;5;5\n";
    return route;
}

void LoadGenerated(benchmark::State& state, bool withObjects, bool withPlacements)
{
    const std::filesystem::path root = GeneratedPackage();
    Write(root / "railway/route/gen.csv", GeneratedRoute(withObjects, withPlacements));
    Vision::File.AddFileSystem("bench_route", root.c_str());
    Vision::File.AddSearchPath(":bench_route");
    for (auto _ : state)
    {
        state.PauseTiming();
        ResetWorld();
        state.ResumeTiming();
        CBveRouteParser parser;
        parser.Load("railway\\route\\gen.csv");
    }
    int instances = 0;
    for (int i = 0; i < SceneManager::Instance().GetObjectCount(); ++i)
        instances += SceneManager::Instance().GetObject(i)->GetInstanceCount();
    state.counters["objects"] = SceneManager::Instance().GetObjectCount();
    state.counters["instances"] = instances;
    state.counters["messages"] = LogManager::Instance().GetFileCount();
    ResetWorld();
    Vision::File.RemoveSearchPath(":bench_route");
    Vision::File.RemoveFileSystem("bench_route");
}

void BM_GeneratedRoute(benchmark::State& state)
{
    LoadGenerated(state, true, true);
}
BENCHMARK(BM_GeneratedRoute)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GeneratedRouteObjectsOnly(benchmark::State& state)
{
    LoadGenerated(state, true, false);
}
BENCHMARK(BM_GeneratedRouteObjectsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GeneratedRouteStatementsOnly(benchmark::State& state)
{
    LoadGenerated(state, false, true);
}
BENCHMARK(BM_GeneratedRouteStatementsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SamplePackage(benchmark::State& state)
{
    const std::string zip =
        std::string(RAILUX_BUNDLE_DIR) + "/Data/Vision/Samples/Engine/Railux1.2/Maps/sample_bve.zip";
    if (!Vision::File.AddFileSystem("map_package", zip.c_str()))
    {
        state.SkipWithError("the bundle's sample package is not built");
        return;
    }
    Vision::File.AddSearchPath(":map_package/");
    for (auto _ : state)
    {
        state.PauseTiming();
        ResetWorld();
        state.ResumeTiming();
        CBveRouteParser parser;
        parser.Load("railway\\route\\Sample.csv");
    }
    state.counters["messages"] = LogManager::Instance().GetFileCount();
    ResetWorld();
    Vision::File.RemoveSearchPath(":map_package/");
    Vision::File.RemoveFileSystem("map_package");
}
BENCHMARK(BM_SamplePackage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
