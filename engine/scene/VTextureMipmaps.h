// The smaller levels of a texture, made on the CPU (on any thread) instead
// of by the GL driver at upload: a software driver makes them one draw per
// level, which costs more than the whole load of a texture-heavy route.
#pragma once

#include <cstdint>
#include <vector>

using VMipLevels = std::vector<std::vector<std::uint8_t>>;  // levels 1, 2, ... down to 1 x 1

// The levels below RGBA pixels of width x height (rows packed): each level
// is half the one above (rounded down, at least 1) each way, every texel the
// rounded mean of the 2 x 2 texels above it (of fewer at an odd edge).
// Empty for a 1 x 1 texture or when the sizes do not match the pixels.
VMipLevels MakeMipLevels(const std::vector<std::uint8_t>& pixels, int width, int height);
