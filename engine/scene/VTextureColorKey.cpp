#include "engine/scene/VTextureColorKey.h"

#include <cstddef>

namespace {

enum TexelState : std::uint8_t
{
    kKept,    // not the key colour: its colour is final
    kKeyed,   // the key colour, not reached yet
    kQueued,  // the key colour, in the next wave
    kFilled,  // the key colour, its colour replaced
    kOutside, // the frame around the texture: no texel
};

}  // namespace

int ApplyTextureColorKey(std::vector<std::uint8_t>& pixels, int width, int height, std::uint32_t keyRGB)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        return 0;
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(keyRGB), static_cast<std::uint8_t>(keyRGB >> 8),
                                 static_cast<std::uint8_t>(keyRGB >> 16)};
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // States carry a frame of one texel on every side, so that each texel
    // has eight neighbours to look at and none needs a bounds test.
    const std::ptrdiff_t stride = width + 2;
    std::vector<std::uint8_t> state(static_cast<std::size_t>(stride) * (height + 2), kOutside);
    int keyed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool isKey = p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
            if (isKey)
            {
                p[3] = 0;
                ++keyed;
            }
            state[static_cast<std::size_t>((y + 1) * stride + x + 1)] = isKey ? kKeyed : kKept;
        }
    if (keyed == 0 || keyed == static_cast<int>(count))
        return keyed;

    // The eight neighbours, in the framed states and in the pixels; a
    // neighbour whose state is not kOutside is a texel, at the pixel offset.
    const std::ptrdiff_t around[8] = {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
    const std::ptrdiff_t w = width;
    const std::ptrdiff_t aroundPixel[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    struct STexel
    {
        std::ptrdiff_t framed;  // index in state
        std::ptrdiff_t pixel;   // index in pixels / 4
    };

    // Wave by wave outwards from the kept texels: a texel of a wave averages
    // only texels final before the wave, so the result does not depend on
    // the order within a wave.
    std::vector<STexel> wave;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::ptrdiff_t framed = (y + 1) * stride + x + 1;
            if (state[framed] != kKeyed)
                continue;
            bool nextToKept = false;
            for (std::ptrdiff_t d : around)
                nextToKept = nextToKept || state[framed + d] == kKept;
            if (nextToKept)
            {
                state[framed] = kQueued;
                wave.push_back({framed, static_cast<std::ptrdiff_t>(y) * width + x});
            }
        }
    std::vector<std::uint8_t> colours;  // red, green, blue per texel of the wave
    std::vector<STexel> next;
    while (!wave.empty())
    {
        colours.clear();
        for (const STexel& texel : wave)
        {
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int k = 0; k < 8; ++k)
            {
                const std::uint8_t s = state[texel.framed + around[k]];
                if (s != kKept && s != kFilled)
                    continue;
                const std::uint8_t* t = &pixels[static_cast<std::size_t>(texel.pixel + aroundPixel[k]) * 4];
                sum[0] += t[0];
                sum[1] += t[1];
                sum[2] += t[2];
                ++n;
            }
            // Every texel of a wave has a final neighbour (the one that
            // queued it), so n is at least 1; the guard only keeps the
            // division defined.
            const std::uint8_t* own = &pixels[static_cast<std::size_t>(texel.pixel) * 4];
            for (int c = 0; c < 3; ++c)
                colours.push_back(n ? static_cast<std::uint8_t>((sum[c] + n / 2) / n) : own[c]);
        }
        next.clear();
        for (std::size_t i = 0; i < wave.size(); ++i)
        {
            std::uint8_t* out = &pixels[static_cast<std::size_t>(wave[i].pixel) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = colours[i * 3 + c];
            state[wave[i].framed] = kFilled;
        }
        for (const STexel& texel : wave)
            for (int k = 0; k < 8; ++k)
            {
                const std::ptrdiff_t framed = texel.framed + around[k];
                if (state[framed] != kKeyed)
                    continue;
                state[framed] = kQueued;
                next.push_back({framed, texel.pixel + aroundPixel[k]});
            }
        wave.swap(next);
    }
    return keyed;
}
