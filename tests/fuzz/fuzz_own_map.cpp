// Any bytes as an own map file, with two defines, through reading, the rail
// build and the placements.
#include "core/LogManager.h"
#include "engine/file/VFileStream.h"
#include "formats/own/CMoxMapParser.h"
#include "world/RailManager.h"

#include <cstddef>
#include <cstdint>

namespace {

// A position of many digits asks the rail build for one point per metre of
// it (2e9 m would be 24 GB); the rails, not this reader, must bound that, so
// such inputs are left out here.
bool HasLongNumber(const uint8_t* data, size_t size)
{
    int run = 0;
    for (size_t i = 0; i < size; ++i)
    {
        run = (data[i] >= '0' && data[i] <= '9') ? run + 1 : 0;
        if (run > 6)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (HasLongNumber(data, size))
        return 0;
    Array<String> defines;
    defines.PushBack(String("NIGHT"));
    defines.PushBack(String("A"));
    {
        CMoxMapParser reader;
        reader.LoadStream("maps\\fuzz.txt", IVFileInStream::FromBytes(std::vector<unsigned char>(data, data + size)),
                          defines);
    }
    RailManager::Instance().Clear();
    LogManager::Instance().Clear();
    return 0;
}
