// Helpers of the sound layer's tests: WAV files written in memory, the
// loopback fixture that renders exact stereo frames, and the measures the
// tests compare (RMS level, frequency by zero crossings).
#pragma once

#include "engine/sound/VFmodManager.h"
#include "engine/sound/VFmodSoundObject.h"
#include "engine/sound/VFmodSoundResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace soundtest {

constexpr int WaveRate = 22050;      // frames per second of the test sounds
constexpr int MixRate = 44100;       // frames per second of the loopback mix
constexpr double Amplitude = 0.5;    // of the test sines, of full scale
constexpr int LoopedFlags = 17;      // the game's instance flags for a looped sound
constexpr int OnceFlags = 20;        // and for one that plays once

// A sine of frequency Hz for seconds, as 16-bit samples at WaveRate.
inline std::vector<int16_t> Sine(double frequency, double seconds, double amplitude = Amplitude)
{
    const int frames = static_cast<int>(std::lround(seconds * WaveRate));
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / WaveRate)));
    return samples;
}

inline void Append(std::vector<int16_t>& to, const std::vector<int16_t>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// A WAV file around data: the encoding tag (1 = PCM), channels, frames per
// second and bits per sample as given, every length field from data's size.
inline std::vector<unsigned char> WavFile(const std::vector<unsigned char>& data, int channels,
                                          int rate, int bits, int encoding = 1)
{
    std::vector<unsigned char> out;
    auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(four[i]));
    };
    auto u16 = [&](uint32_t v) { out.push_back(v & 0xff); out.push_back((v >> 8) & 0xff); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff); u16(v >> 16); };
    const int frameBytes = channels * bits / 8;
    text("RIFF");
    u32(static_cast<uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);                     // chunk size
    u16(encoding);
    u16(channels);
    u32(rate);
    u32(rate * frameBytes);      // bytes per second
    u16(frameBytes);             // bytes per frame
    u16(bits);
    text("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// 16-bit PCM: samples interleaved over channels, little-endian.
inline std::vector<unsigned char> Wav(const std::vector<int16_t>& samples, int channels = 1,
                                      int rate = WaveRate)
{
    std::vector<unsigned char> data;
    for (int16_t s : samples) {
        data.push_back(static_cast<uint16_t>(s) & 0xff);
        data.push_back(static_cast<uint16_t>(s) >> 8);
    }
    return WavFile(data, channels, rate, 16);
}

// 8-bit PCM (unsigned, 128 = silence) of the same mono samples.
inline std::vector<unsigned char> Wav8(const std::vector<int16_t>& samples)
{
    std::vector<unsigned char> data;
    for (int16_t s : samples)
        data.push_back(static_cast<unsigned char>((s >> 8) + 128));
    return WavFile(data, 1, WaveRate, 8);
}

// Stereo frames from the loopback device, left first.
struct Mix
{
    std::vector<float> frames;  // 2 floats per frame

    size_t Count() const { return frames.size() / 2; }
    // RMS of one channel (0 left, 1 right, 2 both) over [from, to) seconds.
    double Rms(int channel, double from, double to) const
    {
        const size_t first = static_cast<size_t>(from * MixRate);
        const size_t last = std::min(Count(), static_cast<size_t>(to * MixRate));
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = first; i < last; ++i)
            for (int c = 0; c < 2; ++c)
                if (channel == 2 || channel == c) {
                    sum += double(frames[2 * i + c]) * frames[2 * i + c];
                    ++n;
                }
        return n ? std::sqrt(sum / n) : 0.0;
    }
    // Hz of the left channel over [from, to) seconds: half its sign changes per second.
    double Frequency(double from, double to) const
    {
        const size_t first = static_cast<size_t>(from * MixRate);
        const size_t last = std::min(Count(), static_cast<size_t>(to * MixRate));
        int crossings = 0;
        for (size_t i = first + 1; i < last; ++i)
            if ((frames[2 * (i - 1)] < 0.0f) != (frames[2 * i] < 0.0f))
                ++crossings;
        return crossings / 2.0 / (to - from);
    }
};

// Disposes a sound object when the test is done with it.
struct Disposer
{
    void operator()(VFmodSoundObject* object) const { object->DisposeObject(); }
};
using ObjectPtr = std::unique_ptr<VFmodSoundObject, Disposer>;

// Every test starts on a fresh loopback device with nothing loaded, and
// skips when the audio library has no loopback device.
class LoopbackTest : public ::testing::Test
{
protected:
    VFmodManager& manager = VFmodManager::GlobalManager();

    void SetUp() override
    {
        manager.SetPauseAll(false);
        manager.SetClockForTests({});
        if (!manager.InitLoopbackForTests(MixRate))
            GTEST_SKIP() << "no loopback audio device";
    }
    void TearDown() override
    {
        manager.SetPauseAll(false);
        manager.DisposeAll();
    }

    // A resource of samples, mono at WaveRate, under a name of its own.
    VFmodSoundResource* Load(const std::vector<int16_t>& samples)
    {
        const std::vector<unsigned char> bytes = Wav(samples);
        const std::string name = "test" + std::to_string(++loads) + ".wav";
        return manager.LoadSoundResourceFromMemory(name.c_str(), bytes.data(), bytes.size(), 0);
    }
    ObjectPtr Instance(VFmodSoundResource* resource, int flags)
    {
        return ObjectPtr(resource->CreateInstance(hkvVec3(0, 0, 0), flags, 128));
    }
    Mix Render(double seconds)
    {
        Mix mix;
        mix.frames.resize(2 * static_cast<size_t>(std::lround(seconds * MixRate)));
        EXPECT_TRUE(manager.RenderLoopbackSamples(mix.frames.data(), static_cast<int>(mix.Count())));
        return mix;
    }

    int loads = 0;  // names the loaded resources apart
};

} // namespace soundtest
