// The readers of plain 24-bit and of 8-bit BMPs give the platform decoder's
// pixels, and leave every other BMP to it.
#include "SceneTestSupport.h"
#include "engine/scene/VBmpReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using scenetest::Bytes;
using scenetest::Patched;
using scenetest::ExpectReadAsThePlatformDoes;

// Builds BMP files byte by byte in memory and feeds them to DecodePlainBmp and DecodePalettedBmp.
// Two tests draw 300 random valid files each and have them compared with the platform decoder. The
// other two take small files, change one thing per row and expect a refusal. The builders write
// header fields at fixed offsets and the refusal rows patch those same offsets, so a change of
// layout in a builder has to be carried into the rows. The generators have fixed seeds, so a
// failing file comes back on the next run.
void Put32(Bytes& out, std::size_t at, std::uint32_t v)
{
    // Low byte first, as BMP stores its numbers: 1000 (0x3E8) becomes E8 03 00 00. Nothing here
    // grows out, so it must already hold at + 4 bytes.
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 24-bit BMP of random pixels, its pixel data gap bytes after the headers.
Bytes RandomBmp(std::mt19937& random, int width, int height, bool topDown, int gap)
{
    // Rows are padded to a multiple of 4 bytes: width 5 has 15 bytes of pixels, and 15 + 3 = 18 is
    // rounded down to 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t offset = 54 + gap;
    Bytes out(offset + stride * height);
    // Noise first, then the header over it: what is not set below stays random, such as the
    // reserved bytes, the resolution, the gap and the row padding, so the reader meets arbitrary
    // values there.
    for (std::uint8_t& byte : out)
        byte = static_cast<std::uint8_t>(random());
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(offset));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(width));
    Put32(out, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    out[26] = 1, out[27] = 0;   // planes
    out[28] = 24, out[29] = 0;  // bits per pixel
    Put32(out, 30, 0);          // no compression
    Put32(out, 46, 0);          // no palette colours
    return out;
}

TEST(BmpReader, DecodesAsThePlatformDecoderDoes)
{
    std::mt19937 random(13);
    for (int i = 0; i < 300; ++i)
    {
        const int width = 1 + static_cast<int>(random() % 37), height = 1 + static_cast<int>(random() % 23);
        const bool topDown = random() % 4 == 0;
        // The gap is 0, 7 or 14 bytes, so the pixels also start at odd offsets such as 61.
        const Bytes file = RandomBmp(random, width, height, topDown, static_cast<int>(random() % 3) * 7);
        SCOPED_TRACE(testing::Message() << width << " x " << height << (topDown ? " top down" : ""));
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsThePlatformDoes(file, "BMP", DecodePlainBmp));
    }
}

TEST(BmpReader, OtherBmpsAreLeftToThePlatformDecoder)
{
    std::mt19937 random(4);
    // Rows take 15 + 1 bytes, the file 54 + 48 = 102. The row cut below therefore loses only a
    // padding byte, and the file must still be refused.
    const Bytes plain = RandomBmp(random, 5, 3, false, 0);
    struct Row
    {
        const char* name;
        Bytes file;
        int maxSide;
    } rows[] = {
        {"no BM", Patched(plain, 1, {'X'}), 8192},
        {"OS/2 header", Patched(plain, 14, {12}), 8192},
        {"V5 header", Patched(plain, 14, {124}), 8192},
        {"two planes", Patched(plain, 26, {2}), 8192},
        {"32 bits", Patched(plain, 28, {32}), 8192},
        {"8 bits", Patched(plain, 28, {8}), 8192},
        {"RLE", Patched(plain, 30, {1}), 8192},
        {"offset 0 (read from the header's end)", Patched(plain, 10, {0}), 8192},
        {"offset into the header", Patched(plain, 10, {20}), 8192},
        {"last row cut", Bytes(plain.begin(), plain.end() - 1), 8192},
        {"width 0", Patched(plain, 18, {0}), 8192},
        {"wider than accepted", plain, 4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        int w = 0, h = 0;
        // A marker: a refused file must leave the caller's pixels as they were.
        Bytes pixels = {9};
        EXPECT_FALSE(DecodePlainBmp(row.file.data(), row.file.size(), row.maxSide, w, h, pixels));
        EXPECT_EQ(pixels, Bytes{9});
    }
}

// An 8-bit BMP of colours numbered below colours (0: a full table, whose
// fourth bytes are random), uncompressed or as runs and literals.
Bytes RandomPalettedBmp(std::mt19937& random, int width, int height, unsigned colours, bool runLengths,
                        bool topDown)
{
    // The header gets colours as passed, where 0 stands for all 256, so the table is sized by
    // entries instead.
    const unsigned entries = colours == 0 ? 256 : colours;
    Bytes table(4 * entries);
    for (std::uint8_t& byte : table)
        byte = static_cast<std::uint8_t>(random());
    const auto pick = [&] { return static_cast<std::uint8_t>(random() % entries); };
    Bytes body;
    if (!runLengths)
    {
        const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t(3);
        body.resize(stride * height);
        for (std::uint8_t& byte : body)
            byte = pick();
    }
    else
    {
        for (int row = 0; row < height; ++row)
        {
            // Rows may stop short: the rest keeps colour 0.
            const int filled = random() % 5 == 0 ? static_cast<int>(random() % (width + 1)) : width;
            for (int x = 0; x < filled;)
            {
                // A count has to fit in one byte, so 300 pixels need at least two pieces.
                const int n = 1 + static_cast<int>(random() % std::min(255, filled - x));
                // After a zero byte the values 0, 1 and 2 are commands (end of row, end of
                // picture, position jump), so a literal needs at least 3 pixels.
                if (n >= 3 && random() % 2 == 0)
                {
                    body.insert(body.end(), {0, static_cast<std::uint8_t>(n)});
                    for (int i = 0; i < n; ++i)
                        body.push_back(pick());
                    // Literals are padded to an even length: three indices a b c are stored as 0 3
                    // a b c 0.
                    if (n % 2 == 1)
                        body.push_back(0);
                }
                else
                {
                    body.insert(body.end(), {static_cast<std::uint8_t>(n), pick()});
                }
                x += n;
            }
            // 0 0 ends a row; after the last row 0 1 ends the picture instead.
            body.insert(body.end(), {0, static_cast<std::uint8_t>(row + 1 == height ? 1 : 0)});
        }
    }
    const std::size_t offset = 54 + table.size();
    Bytes out(offset);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(offset + body.size()));
    Put32(out, 10, static_cast<std::uint32_t>(offset));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(width));
    Put32(out, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    out[26] = 1;
    out[28] = 8;
    Put32(out, 30, runLengths ? 1 : 0);
    Put32(out, 34, static_cast<std::uint32_t>(body.size()));
    Put32(out, 46, colours);
    std::copy(table.begin(), table.end(), out.begin() + 54);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(BmpReader, DecodesEightBitFilesAsThePlatformDecoderDoes)
{
    std::mt19937 random(29);
    for (int i = 0; i < 300; ++i)
    {
        const int width = 1 + static_cast<int>(random() % 300), height = 1 + static_cast<int>(random() % 23);
        const unsigned colours = random() % 3 == 0 ? 0 : 1 + static_cast<unsigned>(random() % 256);
        const bool runLengths = random() % 2 == 0;
        // Run lengths go with bottom-up rows only; the refusal test below has the other mix.
        const bool topDown = !runLengths && random() % 4 == 0;
        const Bytes file = RandomPalettedBmp(random, width, height, colours, runLengths, topDown);
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << colours << " colours"
                                        << (runLengths ? ", runs" : "") << (topDown ? ", top down" : ""));
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsThePlatformDoes(file, "BMP", DecodePalettedBmp));
    }
}

TEST(BmpReader, UnusualEightBitFilesAreLeftToThePlatformDecoder)
{
    std::mt19937 random(8);
    const Bytes runs = RandomPalettedBmp(random, 4, 2, 2, true, false);  // 54 + 8 bytes, then the runs
    const Bytes plain = RandomPalettedBmp(random, 4, 2, 2, false, false);
    // Two colours put the pixel data at 54 + 2 * 4 = 62. There, index 3 lies beyond the table, 5 0
    // asks for 5 pixels in a row of 4, and two row ends move the next run to row 2 of a picture
    // that has rows 0 and 1. At offset 46, 1 1 reads as 257 colours; at 22, FE FF FF FF is height
    // -2. A cut at 58 bytes leaves one of the two table entries.
    struct Row
    {
        const char* name;
        Bytes file;
    } rows[] = {
        {"a colour beyond the table", Patched(plain, 62, {3})},
        {"more than 256 colours", Patched(plain, 46, {1, 1})},
        {"table cut short", Bytes(plain.begin(), plain.begin() + 58)},
        {"rows cut short", Bytes(plain.begin(), plain.end() - 1)},
        {"a run past the row's end", Patched(runs, 62, {5, 0, 0, 1})},
        {"a literal past the row's end", Patched(runs, 62, {0, 5, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"a position jump", Patched(runs, 62, {0, 2, 1, 0, 0, 1})},
        {"no end of picture", Bytes(runs.begin(), runs.end() - 2)},
        {"a run above the last row", Patched(runs, 62, {0, 0, 0, 0, 1, 0, 0, 1})},
        {"run lengths top down", Patched(runs, 22, {0xfe, 0xff, 0xff, 0xff})},
        {"4 bits", Patched(plain, 28, {4})},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        int w = 0, h = 0;
        Bytes pixels = {9};
        EXPECT_FALSE(DecodePalettedBmp(row.file.data(), row.file.size(), 8192, w, h, pixels));
        EXPECT_EQ(pixels, Bytes{9});
    }
}

}  // namespace
