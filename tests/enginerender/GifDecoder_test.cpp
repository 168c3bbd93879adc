// The GIF reader: images written here by a plain LZW encoder decode to what
// the platform's decoder makes of them, and broken files are refused or
// decoded as far as they go, never read past their end.
#include "SceneTestSupport.h"
#include "engine/scene/VGifDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using scenetest::Bytes;
using scenetest::Patched;
using scenetest::ExpectReadAsThePlatformDoes;

// Describes a one-image GIF, writes it as a file with an LZW encoder of its own and checks what
// DecodeGifImage makes of it. RandomImage or a test fills in the description, WriteGif lays out
// the blocks and puts the rows in file order, and EncodeLzw packs the indices. The pixels are then
// compared with the platform decoder's, with those of the same image stored without interlacing,
// or with values worked out by hand. indices must hold width x height entries and table 3 bytes
// for each of its 2^tableBits colours, because WriteGif copies them without checking.
struct SGifImage
{
    int width = 1, height = 1;
    int tableBits = 1;              // a table of 2^tableBits colours
    bool localTable = false;        // the table after the image descriptor instead of the screen's
    bool interlaced = false;
    int transparent = -1;           // the graphic control's index, -1 for none
    std::vector<int> indices;       // width x height, rows top first
    std::vector<std::uint8_t> table;  // 3 bytes per colour
};

// LZW codes, least significant bit first, in sub-blocks of up to 255 bytes.
Bytes EncodeLzw(const std::vector<int>& indices, int minimumBits)
{
    Bytes packed;
    std::uint32_t buffer = 0;
    int held = 0;
    int bits = minimumBits + 1;
    const auto put = [&](int code) {
        // At most 7 bits are left over from the previous code and a code has at most 12, so 32
        // bits are enough.
        buffer |= static_cast<std::uint32_t>(code) << held;
        held += bits;
        for (; held >= 8; held -= 8, buffer >>= 8)
            packed.push_back(static_cast<std::uint8_t>(buffer));
    };
    // Codes below clear are the indices themselves, clear resets the table, clear + 1 ends the
    // data, and new entries are numbered from clear + 2. With 2 minimum bits the indices 1 1 1
    // become 4 (clear), 1 (making entry 6 for the pair 1 1), 6 and 5 (end).
    const int clear = 1 << minimumBits;
    std::map<std::pair<int, int>, int> table;
    int next = clear + 2;
    put(clear);
    int current = -1;
    for (int index : indices)
    {
        if (current < 0)
        {
            current = index;
            continue;
        }
        // While the table knows the string it is only made longer; current is the code of
        // everything read but not yet written.
        const auto found = table.find({current, index});
        if (found != table.end())
        {
            current = found->second;
            continue;
        }
        put(current);
        table[{current, index}] = next++;
        // The reader is one entry behind: it widens its codes once it has
        // made the entry that fills the current width.
        if (next > (1 << bits) && bits < 12)
            ++bits;
        // Codes cannot exceed 12 bits, so the table starts over before it runs full. The clear
        // code must still go out in the old width, as the reader narrows its codes only after
        // reading it.
        if (next == 4095)
        {
            put(clear);
            table.clear();
            next = clear + 2;
            bits = minimumBits + 1;
        }
        current = index;
    }
    // The last string is still unwritten here. Without any indices current is still -1, and the
    // data is just clear and end.
    if (current >= 0)
        put(current);
    put(clear + 1);
    if (held > 0)
        packed.push_back(static_cast<std::uint8_t>(buffer));
    // Each sub-block starts with its length. A length of 0 ends the data, so it may appear only
    // after the last block.
    Bytes blocks;
    for (std::size_t at = 0; at < packed.size(); at += 255)
    {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        blocks.push_back(static_cast<std::uint8_t>(n));
        blocks.insert(blocks.end(), packed.begin() + at, packed.begin() + at + n);
    }
    blocks.push_back(0);
    return blocks;
}

Bytes WriteGif(const SGifImage& image)
{
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    const auto put16 = [&](int v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // The top bit announces a table, the low bits hold its size in bits less one: 4 colours give
    // 0x81.
    const std::uint8_t tableFlags = static_cast<std::uint8_t>(0x80 | (image.tableBits - 1));
    put16(image.width);
    put16(image.height);
    out.push_back(image.localTable ? 0 : tableFlags);
    out.push_back(0);
    out.push_back(0);
    if (!image.localTable)
        out.insert(out.end(), image.table.begin(), image.table.end());
    // The graphic control applies to the image that follows, so it has to come before the
    // descriptor. Its flag byte 1 makes the index count as transparent.
    if (image.transparent >= 0)
        out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(image.transparent), 0});
    out.insert(out.end(), {0x21, 0xFE, 2, 'h', 'i', 0});  // a comment on the way
    out.push_back(0x2C);
    put16(0);
    put16(0);
    put16(image.width);
    put16(image.height);
    out.push_back(static_cast<std::uint8_t>((image.localTable ? tableFlags : 0) | (image.interlaced ? 0x40 : 0)));
    if (image.localTable)
        out.insert(out.end(), image.table.begin(), image.table.end());
    // Rows go into the file in the order an interlaced reader places them.
    std::vector<int> stored;
    // Five rows are stored in the order 0, 4, 2, 1, 3. With 4 rows or fewer the second pass has
    // none.
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < (image.interlaced ? 4 : 1); ++pass)
        for (int y = image.interlaced ? starts[pass] : 0; y < image.height; y += image.interlaced ? steps[pass] : 1)
            stored.insert(stored.end(), image.indices.begin() + y * image.width,
                          image.indices.begin() + (y + 1) * image.width);
    // GIF has no LZW minimum below 2, so a two-colour image also starts with 3-bit codes.
    const int minimumBits = image.tableBits < 2 ? 2 : image.tableBits;
    out.push_back(static_cast<std::uint8_t>(minimumBits));
    const Bytes data = EncodeLzw(stored, minimumBits);
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(0x3B);
    return out;
}

SGifImage RandomImage(std::mt19937& random)
{
    SGifImage image;
    image.width = 1 + static_cast<int>(random() % 70);
    image.height = 1 + static_cast<int>(random() % 50);
    image.tableBits = 1 + static_cast<int>(random() % 8);
    image.localTable = random() % 2;
    // The platform's decoder stops after the first row of an interlaced
    // image of 4 rows or fewer; those are checked on their own.
    image.interlaced = image.height > 4 && random() % 3 == 0;
    const int colours = 1 << image.tableBits;
    if (random() % 2)
        image.transparent = static_cast<int>(random() % colours);
    for (int i = 0; i < 3 * colours; ++i)
        image.table.push_back(static_cast<std::uint8_t>(random()));
    // Runs of one index as well as noise, so long table entries are made.
    const int runs = 1 + static_cast<int>(random() % 4);
    // With runs at 1 every pixel is noise; at 4 about one in four is, and the rest change their
    // index every 17 pixels.
    for (int i = 0; i < image.width * image.height; ++i)
        image.indices.push_back(random() % runs == 0 ? static_cast<int>(random() % colours) : i / 17 % colours);
    return image;
}

TEST(GifDecoder, DecodesAsThePlatformDecoderDoes)
{
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i)
    {
        const SGifImage image = RandomImage(random);
        const Bytes file = WriteGif(image);
        SCOPED_TRACE(testing::Message() << "image " << i << ": " << image.width << " x " << image.height << ", "
                                        << (1 << image.tableBits) << " colours"
                                        << (image.interlaced ? ", interlaced" : ""));
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsThePlatformDoes(file, "GIF", DecodeGifImage));
    }
}

TEST(GifDecoder, InterlacedRowsGoToTheirPlaces)
{
    std::mt19937 random(5);
    // The reference is the same image without interlacing, not the platform's decoder, so small
    // heights can be checked too. At 1 row only the first pass holds anything.
    for (int rows = 1; rows <= 12; ++rows)
    {
        SCOPED_TRACE(rows);
        SGifImage image = RandomImage(random);
        image.height = rows;
        // The random image had a height of its own: indices is cut, or filled up with index 0, to
        // fit the new one.
        image.indices.resize(static_cast<std::size_t>(image.width) * rows, 0);
        image.interlaced = false;
        const Bytes plain = WriteGif(image);
        image.interlaced = true;
        const Bytes interlaced = WriteGif(image);
        int width = 0, height = 0;
        Bytes expected, pixels;
        ASSERT_TRUE(DecodeGifImage(plain.data(), plain.size(), 8192, width, height, expected));
        ASSERT_TRUE(DecodeGifImage(interlaced.data(), interlaced.size(), 8192, width, height, pixels));
        EXPECT_EQ(pixels, expected);
    }
}

TEST(GifDecoder, TransparentIndexKeepsItsColourWithoutAlpha)
{
    SGifImage image;
    image.width = 2;
    image.tableBits = 1;
    image.table = {10, 20, 30, 40, 50, 60};
    image.indices = {0, 1};
    image.transparent = 1;
    const Bytes file = WriteGif(image);
    int width = 0, height = 0;
    Bytes pixels;
    ASSERT_TRUE(DecodeGifImage(file.data(), file.size(), 8192, width, height, pixels));
    EXPECT_EQ(pixels, (Bytes{10, 20, 30, 255, 40, 50, 60, 0}));
}

TEST(GifDecoder, BrokenFilesAreRefusedOrDecodedAsFarAsTheyGo)
{
    SGifImage image;
    image.width = 40;
    image.height = 30;
    image.tableBits = 2;
    image.table = {0, 0, 0, 10, 10, 10, 20, 20, 20, 30, 30, 30};
    // Index 0 is left out, so a 0 at the end of the cut image below can only be filling.
    for (int i = 0; i < 1200; ++i)
        image.indices.push_back(1 + i % 3);
    const Bytes whole = WriteGif(image);
    const std::size_t descriptor = 13 + 12 + 6;  // screen, table, comment
    // The rows below count from this byte: the width is at + 5, and the LZW minimum at + 10, right
    // after the descriptor. If WriteGif changes its layout, the test stops here instead of
    // patching the wrong bytes.
    ASSERT_EQ(whole[descriptor], 0x2C);
    struct Row
    {
        const char* name;
        Bytes file;
        int maxSide;
    } refused[] = {
        {"no signature", Patched(whole, 3, {'7'}), 8192},
        {"cut in the screen", Bytes(whole.begin(), whole.begin() + 12), 8192},
        {"cut in the colour table", Bytes(whole.begin(), whole.begin() + 20), 8192},
        {"cut in the descriptor", Bytes(whole.begin(), whole.begin() + descriptor + 5), 8192},
        {"no image before the trailer", Patched(whole, descriptor, {0x3B}), 8192},
        {"an unknown block", Patched(whole, descriptor, {0x55}), 8192},
        {"width 0", Patched(whole, descriptor + 5, {0}), 8192},
        {"wider than accepted", whole, 39},
        {"code size 0", Patched(whole, descriptor + 10, {0}), 8192},
        {"code size 12", Patched(whole, descriptor + 10, {12}), 8192},
    };
    for (const Row& row : refused)
    {
        SCOPED_TRACE(row.name);
        int width = 0, height = 0;
        Bytes pixels = {1, 2, 3};
        EXPECT_FALSE(DecodeGifImage(row.file.data(), row.file.size(), row.maxSide, width, height, pixels));
        EXPECT_EQ(pixels, (Bytes{1, 2, 3}));
    }
    // Data cut short: the pixels it holds, index 0 after them.
    const Bytes cut(whole.begin(), whole.begin() + descriptor + 14);
    int width = 0, height = 0;
    Bytes pixels;
    // Behind the LZW minimum and the block's length, 2 bytes of data remain. They hold 4 (clear),
    // 1, 2 and 3 in 3 bits each and 6 (the pair 1 2) in 4 bits: the pixels 1 2 3 1 2 out of 1200.
    ASSERT_TRUE(DecodeGifImage(cut.data(), cut.size(), 8192, width, height, pixels));
    ASSERT_EQ(pixels.size(), 40u * 30u * 4u);
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 4), (Bytes{10, 10, 10, 255}));  // index 1
    EXPECT_EQ(Bytes(pixels.end() - 4, pixels.end()), (Bytes{0, 0, 0, 255}));     // index 0
}

}  // namespace
