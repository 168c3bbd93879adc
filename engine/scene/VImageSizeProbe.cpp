#include "engine/scene/VImageSizeProbe.h"

#include "engine/file/VLittleEndian.h"

#include <cstring>

namespace {

std::uint32_t Big16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
std::uint32_t Big32(const std::uint8_t* p) { return Big16(p) << 16 | Big16(p + 2); }

}  // namespace

bool ReadBmpImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size)
{
    // 14-byte file header, then the information header, whose size says which.
    constexpr std::size_t kInfo = 14;
    if (count < kInfo + 4)
        return false;
    const std::uint32_t infoSize = ReadLittle32(bytes + kInfo);
    if (infoSize == 12)  // OS/2 1.x: 16-bit unsigned width and height
    {
        if (count < kInfo + 8)
            return false;
        size.width = ReadLittle16(bytes + kInfo + 4);
        size.height = ReadLittle16(bytes + kInfo + 6);
        return true;
    }
    if (count < kInfo + 12)
        return false;
    // 32-bit signed; a negative height stores the rows top down.
    size.width = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 4));
    size.height = static_cast<std::int32_t>(ReadLittle32(bytes + kInfo + 8));
    if (size.height < 0)
        size.height = -size.height;
    return true;
}

bool ReadPngImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size)
{
    // Signature (8), chunk length (4), "IHDR" (4), width and height big-endian.
    if (count < 24 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return false;
    size.width = Big32(bytes + 16);
    size.height = Big32(bytes + 20);
    return true;
}

bool ReadJpegImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size)
{
    std::size_t at = 2;  // past the start-of-image marker
    while (at + 1 < count)
    {
        if (bytes[at] != 0xFF)
            return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF)  // fill byte before a marker
        {
            ++at;
            continue;
        }
        at += 2;
        // Markers that stand alone: restart markers, TEM and a second SOI.
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01)
            continue;
        if (marker == 0xD9 || marker == 0xDA)  // end of image, or the scan before any frame
            return false;
        if (at + 2 > count)
            return false;
        const std::size_t length = Big16(bytes + at);  // includes its own two bytes
        // Start of frame: every 0xCn but DHT (C4), JPG (C8) and DAC (CC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // Length (2), precision (1), height (2), width (2).
            if (length < 7 || at + 7 > count)
                return false;
            size.height = Big16(bytes + at + 3);
            size.width = Big16(bytes + at + 5);
            return size.height != 0;
        }
        if (length < 2)
            return false;
        at += length;
    }
    return false;
}

bool ReadTgaImageSize(const std::uint8_t* bytes, std::size_t count, SImageSize& size)
{
    // ID length, colour map type, image type, five bytes of colour map fields,
    // x and y origin, then width and height.
    if (count < 18)
        return false;
    size.width = ReadLittle16(bytes + 12);
    size.height = ReadLittle16(bytes + 14);
    return true;
}

bool HasCompletePngChunks(const std::uint8_t* bytes, std::size_t count)
{
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kFrame = 12;                // length (4), type (4), CRC (4) around the data
    constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;  // bytes of data; the format allows no more
    if (count < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return false;
    std::size_t at = sizeof kSignature;
    while (count - at >= kFrame)
    {
        const std::uint32_t length = Big32(bytes + at);
        if (length > kMaxLength || length > count - at - kFrame)
            return false;
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += kFrame + length;
        if (end)
            return true;
    }
    return false;
}
