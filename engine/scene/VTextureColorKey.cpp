#include "engine/scene/VTextureColorKey.h"

#include <cstddef>

namespace {

enum TexelState : std::uint8_t
{
    kKept,    // not the key colour: its colour is final
    kKeyed,   // the key colour, not reached yet
    kQueued,  // the key colour, in the next wave
    kFilled,  // the key colour, its colour replaced
};

// Calls visit(index) for each of the up to eight neighbours of texel (x, y).
template <class Visit>
void ForEachNeighbour(int x, int y, int width, int height, Visit visit)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width && ny < height)
                visit(static_cast<std::size_t>(ny) * width + nx);
        }
}

}  // namespace

int ApplyTextureColorKey(std::vector<std::uint8_t>& pixels, int width, int height, std::uint32_t keyRGB)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        return 0;
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(keyRGB), static_cast<std::uint8_t>(keyRGB >> 8),
                                 static_cast<std::uint8_t>(keyRGB >> 16)};
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> state(count, kKept);
    int keyed = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint8_t* p = &pixels[i * 4];
        if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2])
        {
            p[3] = 0;
            state[i] = kKeyed;
            ++keyed;
        }
    }
    if (keyed == 0 || keyed == static_cast<int>(count))
        return keyed;

    // Wave by wave outwards from the kept texels: a texel of a wave averages
    // only texels final before the wave, so the result does not depend on
    // the order within a wave.
    std::vector<std::size_t> wave;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (state[i] != kKeyed)
            continue;
        bool nextToKept = false;
        ForEachNeighbour(static_cast<int>(i % width), static_cast<int>(i / width), width, height,
                         [&](std::size_t n) { nextToKept = nextToKept || state[n] == kKept; });
        if (nextToKept)
        {
            state[i] = kQueued;
            wave.push_back(i);
        }
    }
    std::vector<std::uint8_t> colours;  // red, green, blue per texel of the wave
    std::vector<std::size_t> next;
    while (!wave.empty())
    {
        colours.clear();
        for (std::size_t i : wave)
        {
            unsigned sum[3] = {0, 0, 0}, n = 0;
            ForEachNeighbour(static_cast<int>(i % width), static_cast<int>(i / width), width, height,
                             [&](std::size_t t) {
                                 if (state[t] != kKept && state[t] != kFilled)
                                     return;
                                 for (int c = 0; c < 3; ++c)
                                     sum[c] += pixels[t * 4 + c];
                                 ++n;
                             });
            // Every texel of a wave has a final neighbour (the one that
            // queued it), so n is at least 1; the guard only keeps the
            // division defined.
            for (int c = 0; c < 3; ++c)
                colours.push_back(n ? static_cast<std::uint8_t>((sum[c] + n / 2) / n) : pixels[i * 4 + c]);
        }
        next.clear();
        for (std::size_t w = 0; w < wave.size(); ++w)
        {
            const std::size_t i = wave[w];
            for (int c = 0; c < 3; ++c)
                pixels[i * 4 + c] = colours[w * 3 + c];
            state[i] = kFilled;
        }
        for (std::size_t i : wave)
            ForEachNeighbour(static_cast<int>(i % width), static_cast<int>(i / width), width, height,
                             [&](std::size_t t) {
                                 if (state[t] != kKeyed)
                                     return;
                                 state[t] = kQueued;
                                 next.push_back(t);
                             });
        wave.swap(next);
    }
    return keyed;
}
