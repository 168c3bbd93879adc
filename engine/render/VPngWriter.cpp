#include "engine/render/VPngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends one chunk: length, type, data, and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size)
{
    PutBigEndian32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePngRGBA(const char* path, const std::uint8_t* rgba, int width, int height)
{
    if (!path || !rgba || width <= 0 || height <= 0)
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Each row: filter type 1 ("sub"), then every byte minus the byte one pixel left.
    std::vector<std::uint8_t> filtered((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(y) * row;
        std::uint8_t* out = &filtered[static_cast<std::size_t>(y) * (row + 1)];
        out[0] = 1;
        for (std::size_t i = 0; i < row; ++i)
            out[1 + i] = static_cast<std::uint8_t>(in[i] - (i >= 4 ? in[i - 4] : 0));
    }
    // Run-length matching only: after the filter a rendered frame is mostly
    // runs of equal bytes, and this is several times faster than a search
    // for longer matches.
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return false;
    std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(filtered.size())));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const bool packedAll = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    const std::size_t packedSize = stream.total_out;
    deflateEnd(&stream);
    if (!packedAll)
        return false;

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !written)
    {
        std::remove(path);
        return false;
    }
    return true;
}
