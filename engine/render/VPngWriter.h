// Writes RGBA pixels to a PNG file, built for speed over size: every row
// takes the "sub" filter, deflate runs at its fastest level, and a frame's
// rows are compressed in a few strips at once. A screenshot of a frame is
// written in a few milliseconds instead of the hundred and more an adaptive,
// thoroughly compressed encoding takes.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes width x height pixels (rows top first, 4 bytes each, no padding) to
// path. False when the sizes are not positive or the file cannot be written
// in full; a partial file is removed.
bool WritePngRGBA(const char* path, const std::uint8_t* rgba, int width, int height);

// The same for rows rowStride bytes apart, from the top row on; a negative
// stride takes rows kept bottom first (as GL reads a frame back) without a
// flipped copy. |rowStride| must be at least width * 4.
bool WritePngRGBARows(const char* path, const std::uint8_t* topRow, std::ptrdiff_t rowStride, int width, int height);
