// Any bytes as an own binary mesh file, read and built into engine meshes.
#include "core/LogManager.h"
#include "engine/file/VFileStream.h"
#include "engine/scene/VisWorld.h"
#include "formats/own/CMoxObjectParser.h"
#include "world/Object.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        CObject object;
        CMoxObjectParser reader;
        reader.LoadStream("fuzz.moxo", IVFileInStream::FromBytes(std::vector<unsigned char>(data, data + size)),
                          &object);
    }
    Vision::DeInitWorld();
    LogManager::Instance().Clear();
    return 0;
}
