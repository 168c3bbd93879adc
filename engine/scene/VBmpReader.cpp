#include "engine/scene/VBmpReader.h"

#include "engine/file/VLittleEndian.h"

#include <cstring>

bool DecodePlainBmp(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                    std::vector<std::uint8_t>& pixels)
{
    // File header (14): "BM", size, reserved, pixel offset; then the
    // information header: size, width, height, planes, bits, compression.
    constexpr std::size_t kInfo = 14;
    if (count < kInfo + 40 || bytes[0] != 'B' || bytes[1] != 'M' || ReadLittle32(bytes + kInfo) != 40 ||
        ReadLittle16(bytes + kInfo + 12) != 1 || ReadLittle16(bytes + kInfo + 14) != 24 ||
        ReadLittle32(bytes + kInfo + 16) != 0)
        return false;
    const std::int64_t w = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 4));
    const std::int64_t declaredHeight = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 8));
    const bool topDown = declaredHeight < 0;
    const std::int64_t h = topDown ? -declaredHeight : declaredHeight;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        return false;
    // The platform decoder reads from the header's end when the offset is 0;
    // such files, and offsets into the headers, are left to it.
    const std::size_t offset = ReadLittle32(bytes + 10);
    if (offset < kInfo + 40)
        return false;
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t(3);
    if (offset > count || (count - offset) / stride < static_cast<std::size_t>(h))
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    pixels.resize(rowBytes * static_cast<std::size_t>(h));
    for (std::int64_t y = 0; y < h; ++y)
    {
        const std::uint8_t* in = bytes + offset + stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
        std::uint8_t* out = &pixels[rowBytes * static_cast<std::size_t>(y)];
        for (std::int64_t x = 0; x < w; ++x, in += 3, out += 4)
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

namespace {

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

bool DecodePalettedBmp(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                       std::vector<std::uint8_t>& pixels)
{
    constexpr std::size_t kInfo = 14;
    constexpr std::size_t kTable = kInfo + 40;
    if (count < kTable || bytes[0] != 'B' || bytes[1] != 'M' || ReadLittle32(bytes + kInfo) != 40 ||
        ReadLittle16(bytes + kInfo + 12) != 1 || ReadLittle16(bytes + kInfo + 14) != 8)
        return false;
    const std::uint32_t compression = ReadLittle32(bytes + kInfo + 16);
    const std::uint32_t declaredColours = ReadLittle32(bytes + kInfo + 32);
    const unsigned colours = declaredColours == 0 ? 256u : static_cast<unsigned>(declaredColours);
    if ((compression != 0 && compression != 1) || declaredColours > 256 || count - kTable < 4u * colours)
        return false;
    const std::int64_t w = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 4));
    const std::int64_t declaredHeight = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 8));
    const bool topDown = declaredHeight < 0;
    const std::int64_t h = topDown ? -declaredHeight : declaredHeight;
    const std::size_t offset = ReadLittle32(bytes + 10);
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || offset < kTable + 4u * colours || offset > count ||
        (topDown && compression != 0))
        return false;
    const std::size_t columns = static_cast<std::size_t>(w), rows = static_cast<std::size_t>(h);
    const SColourTable table(bytes + kTable, colours);
    std::vector<std::uint8_t> painted;
    if (compression == 1)
    {
        if (!ReadRunLengths(bytes + offset, bytes + count, table, columns, rows, painted))
            return false;
    }
    else if ((count - offset) / ((columns + 3) & ~std::size_t(3)) < rows ||
             !ReadRows(bytes + offset, table, columns, rows, topDown, painted))
    {
        return false;
    }
    pixels = std::move(painted);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
