// A ceiling on every single allocation SDL and its image and sound readers
// make through SDL's allocator. A decoder allocates what a file declares, and
// not every way a broken file declares a size can be read ahead of decoding
// (a GIF's decoder passes over images it cannot start and takes a later one),
// so no block larger than the largest texture accepted is ever handed out;
// the decoder then fails as for any allocation failure.
#pragma once

#include <cstddef>

// The ceiling: an 8192 x 8192 RGBA surface, with room for SDL's padding.
constexpr std::size_t kSdlAllocationLimit = (std::size_t(8192) * 8192 * 4) + (std::size_t(1) << 20);

// Wraps SDL's allocator in the ceiling; safe to call more than once. Call it
// before other threads use SDL, as it replaces SDL's allocator functions.
void InstallSdlAllocationLimit();
