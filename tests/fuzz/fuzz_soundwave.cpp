// Feeds arbitrary bytes to the WAV decoder of the sound layer: any input must
// decode or fail cleanly, and a decoded wave must be consistent.
#include "engine/sound/VSoundWave.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VSoundWave wave;
    if (DecodeSoundWave(data, size, wave)) {
        if (wave.samples.empty() || wave.sampleRate <= 0 || wave.channels <= 0)
            std::abort();
    }
    return 0;
}
