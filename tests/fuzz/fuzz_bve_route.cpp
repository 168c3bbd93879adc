// Fuzzes the BVE route reader: the input is the route file of a small
// package that also holds two objects, a background, a sound and a train
// folder, so structures, placements and sounds are reached as well as the
// statements. The world is emptied after every input.
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/bve/CBveObjectParser.h"
#include "formats/bve/CBveRouteParser.h"
#include "sim/TrainManager.h"
#include "world/ObjectReaders.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/TrackManager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

void Write(const std::filesystem::path& path, const char* data, size_t size)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    Write(path, text.data(), text.size());
}

const std::filesystem::path& Package()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("railux_fuzz_bve_route_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        Write(root / "railway/object/a.csv",
              "CreateMeshBuilder\nAddVertex,0,0,0\nAddVertex,1,0,0\nAddVertex,0,1,0\nAddFace,0,1,2\n");
        Write(root / "railway/object/b.b3d", "[MeshBuilder]\nCube 1, 1, 1\n");
        Write(root / "train/t/train.dat", "#Car\n0\n1\n0\n1\n20\n");
        Vision::File.AddFileSystem("fuzz_route", root.c_str());
        Vision::File.AddSearchPath(":fuzz_route");
        SetObjectReader(ObjectReaderBve, &CBveObjectParser::LoadObject);
        return root;
    }();
    return folder;
}

// Positions up to 10,000 km are the format's, and a route that long builds
// every metre of its rails; the fuzzer keeps to under 1,000 km (no run of
// seven digits) so that each input stays quick.
bool TooLong(const uint8_t* data, size_t size)
{
    int run = 0;
    for (size_t i = 0; i < size; ++i)
    {
        run = data[i] >= '0' && data[i] <= '9' ? run + 1 : 0;
        if (run >= 7)
            return true;
    }
    return false;
}

void ClearWorld()
{
    TrainManager::Instance().Clear();
    TrainManager::Instance().Init();
    TrackManager::Instance().Clear();
    RailManager::Instance().Clear();
    SceneManager::Instance().Unload();
    LogManager::Instance().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (TooLong(data, size))
        return 0;
    Write(Package() / "railway/route/f.csv", reinterpret_cast<const char*>(data), size);
    {
        CBveRouteParser parser;
        parser.Load("railway\\route\\f.csv");
    }
    ClearWorld();
    return 0;
}
