// Fuzzes the BVE route reader: the input is the route file of a small
// package that also holds two objects, a background, a sound and a train
// folder, so structures, placements and sounds are reached as well as the
// statements. The world is emptied after every input.
#include "FuzzFolder.h"
#include "FuzzNumbers.h"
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
        const std::filesystem::path root = MakeFuzzFolder("railux-fuzz-bve-route");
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

// Positions up to 1,000 km are accepted, and a route that long builds every
// metre of each of its 16 rails and places its walls, dikes and poles every
// 25 m on each: correct, but a 100 km route of that kind takes about 8 s
// here. The fuzzer keeps its positions within 20 km (each input then stays
// well under a second) by skipping inputs with a number between that and the
// reader's own limit; larger numbers stay, as the reader refuses those
// positions.
bool TooLong(const uint8_t* data, size_t size)
{
    constexpr long kLongest = 20000;  // m, the longest route the fuzzer builds
    return HasNumberBetween(data, size, kLongest, long(CBveRouteParser::kMaxPosition));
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
