// Decoding of WAV file bytes into the one sample layout the sound layer
// plays: mono, signed 16-bit, at the file's own rate. Stereo and wider data
// are averaged down to mono at load, because every sound is panned by placing
// a single point source. The bytes are untrusted: any malformed file is a
// failure, never a read past the given size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct VSoundWave
{
    std::vector<int16_t> samples;  // mono frames
    int sampleRate = 0;            // frames per second
    int channels = 0;              // channels in the file, before the downmix
};

// Decodes a WAV file held in memory (PCM 8/16/32-bit, float, ADPCM, a-law and
// mu-law: whatever SDL's reader accepts). False, with wave unspecified, for
// bytes that are not a valid WAV, data without a single frame, or a size past
// what the sound layer can hand to the device.
bool DecodeSoundWave(const void* bytes, size_t size, VSoundWave& wave);
