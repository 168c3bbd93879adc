#include "engine/scene/VBmpReader.h"

#include "engine/file/VLittleEndian.h"

#include <cstring>

namespace {

// File header (14 bytes): "BM", size, reserved, pixel offset; then the
// 40-byte information header: size, width, height, planes, bits,
// compression, image size, resolutions, colours used, colours important.
constexpr std::size_t kInfo = 14;
constexpr std::size_t kTable = kInfo + 40;  // where a colour table starts

// What both readers take from a BMP with the 40-byte information header,
// one plane and sides from 1 to maxSide; false for any other file.
struct SBmpHeader
{
    std::size_t width = 0;
    std::size_t height = 0;
    bool topDown = false;          // a negative height: rows top down
    unsigned bits = 0;             // per pixel
    std::uint32_t compression = 0; // 0 none, 1 run lengths of bytes
    std::uint32_t colours = 0;     // declared in the table, 0 = all the bits allow
    std::size_t offset = 0;        // of the pixel data
};

bool ReadHeader(const std::uint8_t* bytes, std::size_t count, int maxSide, SBmpHeader& header)
{
    if (count < kTable || bytes[0] != 'B' || bytes[1] != 'M' || ReadLittle32(bytes + kInfo) != 40 ||
        ReadLittle16(bytes + kInfo + 12) != 1)
        return false;
    const std::int64_t w = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 4));
    const std::int64_t declaredHeight = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 8));
    const std::int64_t h = declaredHeight < 0 ? -declaredHeight : declaredHeight;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        return false;
    header.width = static_cast<std::size_t>(w);
    header.height = static_cast<std::size_t>(h);
    header.topDown = declaredHeight < 0;
    header.bits = ReadLittle16(bytes + kInfo + 14);
    header.compression = ReadLittle32(bytes + kInfo + 16);
    header.colours = ReadLittle32(bytes + kInfo + 32);
    header.offset = ReadLittle32(bytes + 10);
    return true;
}

// A colour table as RGBA texels, opaque; numbers from colours on are not in it.
struct SColourTable
{
    std::uint32_t texels[256] = {};
    unsigned colours = 0;

    SColourTable(const std::uint8_t* bgrx, unsigned count) : colours(count)
    {
        for (unsigned i = 0; i < count; ++i, bgrx += 4)
        {
            const std::uint8_t rgba[4] = {bgrx[2], bgrx[1], bgrx[0], 255};
            std::memcpy(&texels[i], rgba, 4);
        }
    }
};

void Put(std::uint8_t* out, std::uint32_t texel) { std::memcpy(out, &texel, 4); }

// A run-length stream, bottom row first in the file, into rows of texels top
// row first: pairs of a count and a number, or 0 and an escape (0 ends the
// row, 1 the picture, 3 and more that many literal numbers padded to an even
// length). Pixels no pair gives keep colour 0. Anything else is false.
bool ReadRunLengths(const std::uint8_t* in, const std::uint8_t* end, const SColourTable& table, std::size_t w,
                    std::size_t h, std::vector<std::uint8_t>& pixels)
{
    pixels.resize(w * h * 4);
    for (std::size_t i = 0; i < w * h; ++i)
        Put(&pixels[i * 4], table.texels[0]);
    std::size_t row = 0, x = 0;
    while (end - in >= 2)
    {
        const std::uint8_t n = in[0], value = in[1];
        in += 2;
        if (n > 0)
        {
            if (row >= h || x + n > w || value >= table.colours)
                return false;
            std::uint8_t* out = &pixels[((h - 1 - row) * w + x) * 4];
            for (int i = 0; i < n; ++i, out += 4)
                Put(out, table.texels[value]);
            x += n;
        }
        else if (value == 0)
        {
            ++row;
            x = 0;
        }
        else if (value == 1)
        {
            return true;
        }
        else if (value == 2)
        {
            return false;
        }
        else
        {
            const std::size_t padded = (value + 1u) & ~1u;
            if (row >= h || x + value > w || static_cast<std::size_t>(end - in) < padded)
                return false;
            std::uint8_t* out = &pixels[((h - 1 - row) * w + x) * 4];
            for (int i = 0; i < value; ++i, out += 4)
            {
                if (in[i] >= table.colours)
                    return false;
                Put(out, table.texels[in[i]]);
            }
            x += value;
            in += padded;
        }
    }
    return false;  // no end of picture
}

// Uncompressed rows of numbers, padded to 4 bytes, into texels top row first.
bool ReadRows(const std::uint8_t* in, const SColourTable& table, std::size_t w, std::size_t h, bool topDown,
              std::vector<std::uint8_t>& pixels)
{
    const std::size_t stride = (w + 3) & ~std::size_t(3);
    pixels.resize(w * h * 4);
    for (std::size_t y = 0; y < h; ++y)
    {
        const std::uint8_t* numbers = in + stride * (topDown ? y : h - 1 - y);
        std::uint8_t* out = &pixels[y * w * 4];
        for (std::size_t x = 0; x < w; ++x, out += 4)
        {
            if (numbers[x] >= table.colours)
                return false;
            Put(out, table.texels[numbers[x]]);
        }
    }
    return true;
}

}  // namespace

bool DecodePlainBmp(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                    std::vector<std::uint8_t>& pixels)
{
    SBmpHeader header;
    // The platform decoder reads from the header's end when the offset is 0;
    // such files, and offsets into the headers, are left to it.
    if (!ReadHeader(bytes, count, maxSide, header) || header.bits != 24 || header.compression != 0 ||
        header.offset < kTable)
        return false;
    const std::size_t w = header.width, h = header.height;
    const std::size_t stride = (w * 3 + 3) & ~std::size_t(3);
    if (header.offset > count || (count - header.offset) / stride < h)
        return false;
    const std::size_t rowBytes = w * 4;
    pixels.resize(rowBytes * h);
    for (std::size_t y = 0; y < h; ++y)
    {
        const std::uint8_t* in = bytes + header.offset + stride * (header.topDown ? y : h - 1 - y);
        std::uint8_t* out = &pixels[rowBytes * y];
        for (std::size_t x = 0; x < w; ++x, in += 3, out += 4)
        {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 255;
        }
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool DecodePalettedBmp(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                       std::vector<std::uint8_t>& pixels)
{
    SBmpHeader header;
    if (!ReadHeader(bytes, count, maxSide, header) || header.bits != 8 ||
        (header.compression != 0 && header.compression != 1) || header.colours > 256)
        return false;
    const unsigned colours = header.colours == 0 ? 256u : static_cast<unsigned>(header.colours);
    const std::size_t offset = header.offset;
    if (count - kTable < 4u * colours || offset < kTable + 4u * colours || offset > count ||
        (header.topDown && header.compression != 0))
        return false;
    const std::size_t columns = header.width, rows = header.height;
    const SColourTable table(bytes + kTable, colours);
    std::vector<std::uint8_t> painted;
    if (header.compression == 1)
    {
        if (!ReadRunLengths(bytes + offset, bytes + count, table, columns, rows, painted))
            return false;
    }
    else if ((count - offset) / ((columns + 3) & ~std::size_t(3)) < rows ||
             !ReadRows(bytes + offset, table, columns, rows, header.topDown, painted))
    {
        return false;
    }
    pixels = std::move(painted);
    width = static_cast<int>(columns);
    height = static_cast<int>(rows);
    return true;
}
