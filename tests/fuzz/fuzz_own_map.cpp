// Any bytes as an own map file, with two defines, through reading, the rail
// build and the placements.
#include "FuzzNumbers.h"
#include "core/LogManager.h"
#include "engine/file/VFileStream.h"
#include "formats/own/CMoxMapParser.h"
#include "world/Rail.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"

#include <cstddef>
#include <cstdint>

namespace {

// A map builds every metre of its rails up to its greatest position, and a
// rail may hold ten million points: correct, but a rail of 3,800 km took 14 s
// here. The fuzzer keeps its positions within 20 km (under a second) by
// skipping inputs that name a number between that and the longest rail;
// larger positions stay, as their rails are left unbuilt.
bool TooLong(const uint8_t* data, size_t size)
{
    constexpr long kLongest = 20000;                        // m, the longest rail the fuzzer builds
    constexpr long kUnbuilt = long(CRail::kMaxPointCount);  // m, longer rails are not built
    return HasNumberBetween(data, size, kLongest, kUnbuilt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (TooLong(data, size))
        return 0;
    Array<String> defines;
    defines.PushBack(String("NIGHT"));
    defines.PushBack(String("A"));
    {
        CMoxMapParser reader;
        reader.LoadStream("maps\\fuzz.txt", IVFileInStream::FromBytes(std::vector<unsigned char>(data, data + size)),
                          defines);
    }
    // Placed objects stay in the scene manager until it is unloaded; kept,
    // they would pile up over the inputs, and every input that leaves more
    // allocated than it found costs libFuzzer a full leak scan.
    SceneManager::Instance().Unload();
    RailManager::Instance().Clear();
    LogManager::Instance().Clear();
    return 0;
}
