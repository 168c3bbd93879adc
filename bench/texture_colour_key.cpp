// Colour keying of one decoded texture, as a keyed texture's first load does
// it: a 512 x 512 foliage-like image (argument 0) or 1024 x 1024 (argument
// 1) whose key colour fills about half the texels in scattered blobs, so
// the filling runs over many waves. "texels/s" is the figure to watch.
// BM_MipLevels makes the CPU levels below the keyed image, as the same
// load does next.
#include "engine/scene/VTextureColorKey.h"
#include "engine/scene/VTextureMipmaps.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kKey = 0xFF00FF;  // magenta

// Blobs of key colour on a green ground, from a fixed integer pattern.
std::vector<std::uint8_t> Foliage(int size)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const unsigned cell = static_cast<unsigned>((x / 24) * 73856093 ^ (y / 24) * 19349663);
            const bool key = (cell >> 7) % 2 == 0;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = key ? 255 : static_cast<std::uint8_t>(30 + x % 40);
            p[1] = key ? 0 : static_cast<std::uint8_t>(100 + y % 90);
            p[2] = key ? 255 : 20;
            p[3] = 255;
        }
    return pixels;
}

void BM_ColourKey(benchmark::State& state)
{
    const int size = state.range(0) == 0 ? 512 : 1024;
    const std::vector<std::uint8_t> source = Foliage(size);
    int keyed = 0;
    for (auto _ : state)
    {
        std::vector<std::uint8_t> pixels = source;
        keyed = ApplyTextureColorKey(pixels, size, size, kKey);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["keyed share"] = static_cast<double>(keyed) / (static_cast<double>(size) * size);
    state.counters["texels/s"] = benchmark::Counter(static_cast<double>(size) * size * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

void BM_MipLevels(benchmark::State& state)
{
    const int size = state.range(0) == 0 ? 512 : 1024;
    std::vector<std::uint8_t> source = Foliage(size);
    ApplyTextureColorKey(source, size, size, kKey);
    for (auto _ : state)
    {
        VMipLevels levels = MakeMipLevels(source, size, size);
        benchmark::DoNotOptimize(levels.data());
    }
    state.counters["texels/s"] = benchmark::Counter(static_cast<double>(size) * size * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ColourKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MipLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
