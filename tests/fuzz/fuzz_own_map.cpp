// Any bytes as an own map file, with two defines, through reading, the rail
// build and the placements.
#include "FuzzNumbers.h"
#include "core/LogManager.h"
#include "engine/file/VFileStream.h"
#include "formats/own/CMoxMapParser.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (NamesLongMapRail(data, size))  // correct but slow, see there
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
