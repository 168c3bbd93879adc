// Writes RGBA pixels to a PNG file, built for speed over size: every row
// takes the "sub" filter and deflate runs at its fastest level. A
// screenshot of a frame is written in a few tens of milliseconds instead of
// the hundred and more an adaptive, thoroughly compressed encoding takes.
#pragma once

#include <cstdint>

// Writes width x height pixels (rows top first, 4 bytes each, no padding) to
// path. False when the sizes are not positive or the file cannot be written
// in full; a partial file is removed.
bool WritePngRGBA(const char* path, const std::uint8_t* rgba, int width, int height);
