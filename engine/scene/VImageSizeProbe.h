// Reads the pixel size that an image file declares in its header, without
// decoding it, so that a texture too large to accept is refused before a
// decoder allocates for it, and checks the framing of a PNG file before the
// platform's decoder reads it. Each reader checks every offset against the
// bytes given; none trusts the file.
#pragma once

#include <cstddef>
#include <cstdint>

struct SImageSize
{
    std::int64_t width = 0;   // pixels, as declared
    std::int64_t height = 0;  // pixels, as declared (a BMP's sign of rows dropped)
};

// Each reader returns false when the bytes are too short for the header or
// declare no size that its decoder would use; size is unspecified then.
// BMP: the Windows or OS/2 information header.
bool ReadBmpImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size);
// PNG: the IHDR chunk, which must come first.
bool ReadPngImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size);
// JPEG: the first start-of-frame segment; a height of 0 (set by a later
// marker, which the decoder does not take) is no size.
bool ReadJpegImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size);
// TGA: the width and height fields of the 18-byte header (the format has no magic,
// so any 18 bytes give a size).
bool ReadTgaImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size);

// PNG: true when the bytes begin with the signature, every chunk from there
// on lies whole inside them (length, type, data and CRC, the length within
// the format's 2^31 - 1) and the image-end chunk "IEND" comes; bytes after it
// are ignored. The platform's PNG decoder does not stop at a short read: on
// a file cut inside a chunk it warns and reads on without end, so a file
// that fails this check never reaches it.
bool HasCompletePngChunks(const std::uint8_t* bytes, std::size_t count);
