#include "engine/sound/VSoundWave.h"

#include "engine/file/VLittleEndian.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace {

struct SdlWavBuffer
{
    Uint8* data = nullptr;  // owned by SDL until SDL_FreeWAV
    ~SdlWavBuffer() { SDL_FreeWAV(data); }
};

// The audio device takes the buffer's byte size as an int.
constexpr size_t MaxMonoFrames = static_cast<size_t>(INT_MAX) / sizeof(int16_t);

void WriteU32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// SDL allocates each chunk's declared length before reading it, so a few
// bytes claiming a 4 GB chunk would cost 4 GB. Lengths past the end of the
// file are cut to the bytes present: a truncated file plays what it holds, as
// SDL would have played it, and nothing larger than the file is allocated.
void ClampChunkLengths(std::vector<unsigned char>& file)
{
    const size_t size = file.size();
    size_t at = 0;  // the first chunk after the file header
    if (size >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 && std::memcmp(file.data() + 8, "WAVE", 4) == 0) {
        if (ReadLittle32(&file[4]) > size - 8)
            WriteU32(&file[4], static_cast<uint32_t>(size - 8));
        at = 12;
    } else if (size >= 4 && std::memcmp(file.data(), "WAVE", 4) == 0) {
        at = 4;  // SDL also reads files that lack the RIFF header
    } else {
        return;
    }
    while (size - at >= 8) {
        const size_t left = size - at - 8;
        const uint32_t length = ReadLittle32(&file[at + 4]);
        if (length > left) {
            WriteU32(&file[at + 4], static_cast<uint32_t>(left));
            return;
        }
        at += 8 + length + (length & 1);  // chunks are padded to even sizes
        if (at > size)
            return;
    }
}

} // namespace

bool DecodeSoundWave(const void* bytes, size_t size, VSoundWave& wave)
{
    if (!bytes || size == 0 || size > static_cast<size_t>(INT_MAX))
        return false;
    const unsigned char* begin = static_cast<const unsigned char*>(bytes);
    std::vector<unsigned char> file(begin, begin + size);
    ClampChunkLengths(file);
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(size));
    if (!rw)
        return false;
    SDL_AudioSpec spec{};
    SdlWavBuffer raw;
    Uint32 rawLength = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &raw.data, &rawLength))  // frees rw
        return false;
    if (spec.freq <= 0 || spec.channels == 0)
        return false;

    // Let SDL turn any of its sample formats into native 16-bit with the
    // channels kept; the downmix below is ours so that it is a plain average.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq,
                                        AUDIO_S16SYS, spec.channels, spec.freq);
    if (built < 0)
        return false;
    const size_t channels = spec.channels;
    std::vector<Uint8> converted;
    const Uint8* pcm = raw.data;
    size_t pcmLength = rawLength;
    if (built > 0) {
        if (rawLength > static_cast<Uint32>(INT_MAX / cvt.len_mult))
            return false;
        converted.resize(static_cast<size_t>(rawLength) * cvt.len_mult);
        SDL_memcpy(converted.data(), raw.data, rawLength);
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(rawLength);
        if (SDL_ConvertAudio(&cvt) != 0)
            return false;
        pcm = converted.data();
        pcmLength = static_cast<size_t>(cvt.len_cvt);
    }

    const size_t frames = pcmLength / (channels * sizeof(int16_t));
    if (frames == 0 || frames > MaxMonoFrames)
        return false;
    wave.samples.resize(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        long sum = 0;
        for (size_t c = 0; c < channels; ++c) {
            int16_t value;
            SDL_memcpy(&value, pcm + (frame * channels + c) * sizeof(int16_t), sizeof(value));
            sum += value;
        }
        wave.samples[frame] = static_cast<int16_t>(sum / static_cast<long>(channels));
    }
    wave.sampleRate = spec.freq;
    wave.channels = spec.channels;
    return true;
}
