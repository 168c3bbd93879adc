// Any bytes as a texture file: loaded through the texture manager (header
// check, decoding, conversion to RGBA), then colour-keyed with a key taken
// from the first bytes. The world is emptied after every input.
#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisionTextureManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> file(data, data + size);
    VisFileReader::SetFileReader([&file](const char*, std::vector<unsigned char>& bytes) {
        bytes = file;
        return true;
    });
    std::uint32_t key = 0;
    for (size_t i = 0; i < 3 && i < size; ++i)
        key |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    if (VisionTextureManager::Load2DTexture("fuzz.tex", 0))
        VisionTextureManager::Load2DTextureKeyed("fuzz.tex", 0, key);
    VisFileReader::SetFileReader(nullptr);
    Vision::DeInitWorld();
    return 0;
}
