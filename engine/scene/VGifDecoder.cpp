#include "engine/scene/VGifDecoder.h"

#include "engine/file/VLittleEndian.h"

#include <cstring>

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

// Steps over data sub-blocks (a length byte, then that many bytes) up to the
// empty one; appends their bytes to data when given. False when the bytes
// end first, with what there was of the last block appended.
bool ReadSubBlocks(const std::uint8_t* bytes, std::size_t count, std::size_t& at, std::vector<std::uint8_t>* data)
{
    while (at < count && bytes[at] != 0)
    {
        const std::size_t length = bytes[at];
        if (at + 1 + length > count)
        {
            if (data)
                data->insert(data->end(), bytes + at + 1, bytes + count);
            return false;
        }
        if (data)
            data->insert(data->end(), bytes + at + 1, bytes + at + 1 + length);
        at += 1 + length;
    }
    if (at >= count)
        return false;
    ++at;
    return true;
}

// Codes of a given width, least significant bit first, as GIF packs them.
class CCodeReader
{
public:
    explicit CCodeReader(const std::vector<std::uint8_t>& data) : data(data) {}

    // False when fewer bits than bits are left.
    bool Read(int bits, int& code)
    {
        while (held < bits)
        {
            if (next >= data.size())
                return false;
            buffer |= static_cast<std::uint32_t>(data[next++]) << held;
            held += 8;
        }
        code = static_cast<int>(buffer & ((1u << bits) - 1));
        buffer >>= bits;
        held -= bits;
        return true;
    }

private:
    const std::vector<std::uint8_t>& data;
    std::size_t next = 0;
    std::uint32_t buffer = 0;
    int held = 0;
};

// The LZW string table: entry i is entry prefix[i] followed by suffix[i];
// roots (the colour indices) have no prefix.
class CLzwTable
{
public:
    explicit CLzwTable(int roots)
        : prefix(kMaxCodes), suffix(kMaxCodes), first(kMaxCodes), length(kMaxCodes), text(kMaxCodes)
    {
        for (int i = 0; i < roots; ++i)
        {
            suffix[i] = first[i] = static_cast<std::uint16_t>(i);
            length[i] = 1;
        }
    }

    // The first colour index of an entry.
    int First(int code) const { return first[code]; }

    // Entry code := entry previous followed by head.
    void Add(int code, int previous, int head)
    {
        prefix[code] = static_cast<std::uint16_t>(previous);
        suffix[code] = static_cast<std::uint16_t>(head);
        first[code] = first[previous];
        length[code] = static_cast<std::uint16_t>(length[previous] + 1);
    }

    // Writes the entry's colour indices from indices[out] on, as many as fit.
    void Emit(int code, std::vector<std::uint16_t>& indices, std::size_t& out)
    {
        int n = 0;
        for (int c = code;; c = prefix[c])
        {
            text[n++] = suffix[c];
            if (length[c] == 1)
                break;
        }
        while (n > 0 && out < indices.size())
            indices[out++] = text[--n];
    }

private:
    std::vector<std::uint16_t> prefix, suffix, first, length;
    std::vector<std::uint16_t> text;  // one entry's indices, last first
};

// Decodes LZW codes into up to indices.size() colour indices; stops at the
// end code, at the end of the data or at the first impossible code, leaving
// the rest as they are.
void DecodeLzw(const std::vector<std::uint8_t>& data, int minimumBits, std::vector<std::uint16_t>& indices)
{
    const int clear = 1 << minimumBits;
    const int end = clear + 1;
    CLzwTable table(clear);
    CCodeReader reader(data);
    std::size_t out = 0;
    int bits = minimumBits + 1;
    int next = end + 1;
    int previous = -1;
    int code = 0;
    while (out < indices.size() && reader.Read(bits, code))
    {
        if (code == clear)
        {
            bits = minimumBits + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end)
            return;
        if (previous < 0)
        {
            if (code > clear)  // the first code after a clear must be a root
                return;
        }
        else
        {
            if (code > next || (code == next && next >= kMaxCodes))
                return;
            // A code not yet in the table is the previous entry and its own first index.
            const int head = code < next ? table.First(code) : table.First(previous);
            if (next < kMaxCodes)
            {
                table.Add(next, previous, head);
                ++next;
                if (next == 1 << bits && bits < kMaxCodeBits)
                    ++bits;
            }
        }
        table.Emit(code, indices, out);
        previous = code;
    }
}

// A colour table of 2 << (flags & 7) entries at bytes[at] when flags has
// bit 7; at moves past it. False when the bytes end first.
bool ReadColorTable(const std::uint8_t* bytes, std::size_t count, std::uint8_t flags, std::size_t& at,
                    const std::uint8_t*& table, int& tableSize)
{
    if (!(flags & 0x80))
        return true;
    tableSize = 2 << (flags & 7);
    table = bytes + at;
    at += 3 * static_cast<std::size_t>(tableSize);
    return at <= count;
}

// Steps over the extensions up to the first image descriptor, past its
// introducer, taking the transparent index of a graphic control extension
// (-1 for none). False when there is no image.
bool SkipToImage(const std::uint8_t* bytes, std::size_t count, std::size_t& at, int& transparent)
{
    for (;;)
    {
        if (at >= count)
            return false;
        const std::uint8_t introducer = bytes[at++];
        if (introducer != 0x21)  // not an extension: the image, the trailer, or no block at all
            return introducer == 0x2C;
        // An extension: a label, then sub-blocks.
        if (at >= count)
            return false;
        const std::uint8_t label = bytes[at++];
        // Graphic control: size 4, flags (bit 0: transparency), delay, index.
        if (label == 0xF9 && at + 5 <= count && bytes[at] >= 4)
            transparent = (bytes[at + 1] & 1) ? bytes[at + 4] : -1;
        if (!ReadSubBlocks(bytes, count, at, nullptr))
            return false;
    }
}

// The row of the picture each stored row belongs to. Interlaced images store
// every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd from 1.
std::vector<int> RowOrder(int h, bool interlaced)
{
    std::vector<int> rowOf(h);
    if (interlaced)
    {
        int stored = 0;
        const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = starts[pass]; y < h; y += steps[pass])
                rowOf[stored++] = y;
    }
    else
    {
        for (int y = 0; y < h; ++y)
            rowOf[y] = y;
    }
    return rowOf;
}

// The colour indices as RGBA pixels, each stored row at its place in the picture.
void PaintRows(const std::vector<std::uint16_t>& indices, int w, const std::vector<int>& rowOf,
               const std::uint8_t* table, int tableSize, int transparent, std::vector<std::uint8_t>& pixels)
{
    const int h = static_cast<int>(rowOf.size());
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int stored = 0; stored < h; ++stored)
    {
        std::uint8_t* out = &pixels[static_cast<std::size_t>(rowOf[stored]) * w * 4];
        const std::uint16_t* in = &indices[static_cast<std::size_t>(stored) * w];
        for (int x = 0; x < w; ++x, out += 4)
        {
            const int index = in[x];
            if (index < tableSize)
                std::memcpy(out, table + 3 * index, 3);
            out[3] = index == transparent ? 0 : 255;
        }
    }
}

}  // namespace

bool IsGifImage(const std::uint8_t* bytes, std::size_t count)
{
    return count >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0);
}

bool DecodeGifImage(const std::uint8_t* bytes, std::size_t count, int maxSide, int& width, int& height,
                    std::vector<std::uint8_t>& pixels)
{
    // Signature (6), logical screen width and height (4), flags, background, aspect.
    if (!IsGifImage(bytes, count) || count < 13)
        return false;
    std::size_t at = 13;
    const std::uint8_t* table = nullptr;
    int tableSize = 0;
    if (!ReadColorTable(bytes, count, bytes[10], at, table, tableSize))
        return false;
    int transparent = -1;
    if (!SkipToImage(bytes, count, at, transparent))
        return false;
    // Image descriptor: left, top, width, height, flags.
    if (at + 9 > count)
        return false;
    const int w = static_cast<int>(ReadLittle16(bytes + at + 4));
    const int h = static_cast<int>(ReadLittle16(bytes + at + 6));
    const std::uint8_t flags = bytes[at + 8];
    at += 9;
    if (w == 0 || h == 0 || w > maxSide || h > maxSide)
        return false;
    // A local table replaces the global one.
    if (!ReadColorTable(bytes, count, flags, at, table, tableSize))
        return false;
    if (at >= count)
        return false;
    const int minimumBits = bytes[at++];
    if (minimumBits < 1 || minimumBits > kMaxCodeBits - 1)
        return false;
    std::vector<std::uint8_t> data;
    ReadSubBlocks(bytes, count, at, &data);  // data cut short still gives its pixels

    std::vector<std::uint16_t> indices(static_cast<std::size_t>(w) * h, 0);
    DecodeLzw(data, minimumBits, indices);
    PaintRows(indices, w, RowOrder(h, (flags & 0x40) != 0), table, tableSize, transparent, pixels);
    width = w;
    height = h;
    return true;
}
