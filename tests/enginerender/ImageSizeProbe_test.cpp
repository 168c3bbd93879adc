// The image header readers: the sizes each format declares, worked from the
// formats' layouts, and headers too short or without a size.
#include "engine/scene/VImageSizeProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Reader = bool (*)(const std::uint8_t*, std::size_t, SImageSize&);

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector, not an
// error, so a row that expects success is what exposes a missing seed.
Bytes Seed(const char* name)
{
    std::ifstream in(std::string(RAILUX_SOURCE_DIR) + "/tests/fuzz/corpus/texture/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes its own copy, so the caller's image stays intact. A count above the size would pad with
// zero bytes instead of cutting.
Bytes Cut(Bytes bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

TEST(ImageSizeProbe, ReadsTheDeclaredSize)
{
    // BMP headers: "BM", file size, reserved, offset, then the information header.
    const Bytes os2 = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0,
                       12, 0, 0, 0, 0xFF, 0xFF, 3, 0, 1, 0, 24, 0};  // OS/2: 65535 x 3
    // The height is a signed little-endian 32-bit number at offset 22: FD FF FF FF is -3, which
    // marks rows stored top first, and the reader must report its magnitude, 3. The array stops at
    // byte 26, right after the height, so the reader may not ask for the rest of the 40-byte
    // header.
    const Bytes topDown = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                           40, 0, 0, 0, 5, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF};  // 5 x -3
    // The magnitude of -2147483648 doesn't fit in 32 signed bits, so negating it there would
    // overflow.
    const Bytes lowestHeight = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                40, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x80};  // 1 x INT32_MIN
    // JPEG: SOI, an APP0 segment of 4 bytes, fill bytes, SOF2 of 200 x 100.
    const Bytes progressive = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xFF, 0xFF, 0xC2,
                               0, 11, 8, 0, 100, 0, 200, 1, 1, 0x11, 0};
    struct Row
    {
        const char* name;
        Reader read;
        Bytes bytes;
        // 64 bits wide because the lowest BMP height is expected as 2147483648, one more than
        // INT32_MAX.
        std::int64_t width, height;
    } rows[] = {
        {"solid BMP", ReadBmpImageSize, Seed("solid.bmp"), 2, 2},
        {"RLE BMP", ReadBmpImageSize, Seed("rle8.bmp"), 2, 2},
        {"BMP of 30000 x 30000", ReadBmpImageSize, Seed("bmp_declares_30000x30000.bmp"), 30000, 30000},
        {"OS/2 BMP", ReadBmpImageSize, os2, 65535, 3},
        {"top-down BMP", ReadBmpImageSize, topDown, 5, 3},
        {"BMP of the lowest height", ReadBmpImageSize, lowestHeight, 1, 2147483648LL},
        {"PNG", ReadPngImageSize, Seed("solid.png"), 2, 2},
        {"PNG of 30000 x 30000", ReadPngImageSize, Seed("png_declares_30000x30000.png"), 30000, 30000},
        {"JPEG", ReadJpegImageSize, Seed("solid.jpg"), 2, 2},
        {"JPEG of 30000 x 30000", ReadJpegImageSize, Seed("jpg_declares_30000x30000.jpg"), 30000, 30000},
        {"progressive JPEG after fill bytes", ReadJpegImageSize, progressive, 200, 100},
        {"TGA", ReadTgaImageSize, Seed("solid.tga"), 2, 2},
        {"TGA of 65535 x 65535", ReadTgaImageSize, Seed("tga_declares_65535x65535.tga"), 65535, 65535},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SImageSize size;
        // Fatal, since the size means nothing after a refusal; the rows after a failing one are
        // then not run.
        ASSERT_TRUE(row.read(row.bytes.data(), row.bytes.size(), size));
        EXPECT_EQ(size.width, row.width);
        EXPECT_EQ(size.height, row.height);
    }
}

TEST(ImageSizeProbe, HeadersWithoutASizeAreRefused)
{
    // The scan marker (FF DA) comes before any frame header, the segment that holds the size.
    const Bytes jpegScanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    // The frame is complete, but its height field, which precedes the width of 2, is 0: JPEG lets
    // a later segment supply the line count.
    const Bytes jpegHeightLater = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 2, 1, 1, 0x11, 0};
    const Bytes jpegGarbage = {0xFF, 0xD8, 0x12, 0x34};
    // A segment length counts its own two bytes, so 1 is impossible, and stepping by it would land
    // inside the length field.
    const Bytes jpegLengthTooShort = {0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0xFF, 0xC0};
    // All 24 bytes up to the end of a height are present and would read as 1 x 1, so only the
    // chunk type can cause the refusal.
    const Bytes pngWithoutHeader = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0, 'I', 'D', 'A', 'T',
                                    0, 0, 0, 1, 0, 0, 0, 1};
    struct Row
    {
        const char* name;
        Reader read;
        // Several cuts stop one byte short of what is needed: 17 of the 18 bytes in a TGA header,
        // 25 of the 26 up to a BMP height, 23 of the 24 up to a PNG height.
        Bytes bytes;
    } rows[] = {
        {"BMP cut in its file header", ReadBmpImageSize, Cut(Seed("solid.bmp"), 17)},
        {"BMP cut before its height", ReadBmpImageSize, Cut(Seed("solid.bmp"), 25)},
        {"PNG cut in its IHDR", ReadPngImageSize, Cut(Seed("solid.png"), 23)},
        {"PNG whose first chunk is no IHDR", ReadPngImageSize, pngWithoutHeader},
        {"JPEG cut in its frame", ReadJpegImageSize, Cut(Seed("solid.jpg"), 164)},
        {"JPEG scan before a frame", ReadJpegImageSize, jpegScanFirst},
        {"JPEG height set later", ReadJpegImageSize, jpegHeightLater},
        {"JPEG without markers", ReadJpegImageSize, jpegGarbage},
        {"JPEG segment length below 2", ReadJpegImageSize, jpegLengthTooShort},
        {"TGA cut in its header", ReadTgaImageSize, Cut(Seed("solid.tga"), 17)},
        {"nothing", ReadBmpImageSize, Bytes{}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SImageSize size;
        EXPECT_FALSE(row.read(row.bytes.data(), row.bytes.size(), size));
    }
}

TEST(ImageSizeProbe, PngChunksMustLieWholeInTheFileUpToTheImageEnd)
{
    // solid.png: signature (8), IHDR (12 + 13), IDAT (12 + 20), IEND (12) = 77 bytes.
    const Bytes solid = Seed("solid.png");
    // The patched offsets and cut lengths below hold only for this layout, so a changed seed stops
    // the test here.
    ASSERT_EQ(solid.size(), 77u);
    Bytes trailing = solid;
    trailing.insert(trailing.end(), {1, 2, 3});
    // The IDAT length patched to 2^31 (over the format's limit) and to 21 (one past its data).
    Bytes overLimit = solid;
    // IDAT starts at 8 + 25 = 33 with its big-endian length, so this is the highest byte.
    overLimit[33] = 0x80;
    Bytes onePast = solid;
    // The lowest length byte, 20 before. The chunk would now end at 33 + 12 + 21 = 66, one byte
    // into IEND, leaving 11 bytes where even an empty chunk takes 12.
    onePast[36] = 21;
    Bytes otherSignature = solid;
    // Every chunk is still whole, so only the signature check can refuse this one.
    otherSignature[1] = 'p';
    struct Row
    {
        const char* name;
        Bytes bytes;
        bool whole;
    } rows[] = {
        {"a whole file", solid, true},
        {"bytes after the image end", trailing, true},
        {"a chunk of 2048 bytes cut after 8", Seed("png_cut_inside_the_chunk_after_ihdr.png"), false},
        {"cut inside the image data", Seed("png_cut_inside_idat.png"), false},
        {"no image end", Seed("png_without_iend.png"), false},
        {"cut inside the CRC of the image end", Cut(solid, 76), false},
        {"a chunk length over 2^31 - 1", overLimit, false},
        {"a chunk one byte longer than the file", onePast, false},
        {"another signature", otherSignature, false},
        {"the signature alone", Cut(solid, 8), false},
        {"nothing", Bytes{}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HasCompletePngChunks(row.bytes.data(), row.bytes.size()), row.whole);
    }
}

}  // namespace
