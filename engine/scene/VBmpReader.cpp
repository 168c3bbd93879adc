#include "engine/scene/VBmpReader.h"

#include "engine/file/VLittleEndian.h"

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
