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

// Decodes LZW codes into up to indices.size() colour indices; stops at the
// end code, at the end of the data or at the first impossible code, leaving
// the rest as they are.
void DecodeLzw(const std::vector<std::uint8_t>& data, int minimumBits, std::vector<std::uint16_t>& indices)
{
    const int clear = 1 << minimumBits;
    const int end = clear + 1;
    // Entry i is entry prefix[i] followed by suffix[i]; roots have no prefix.
    std::vector<std::uint16_t> prefix(kMaxCodes), suffix(kMaxCodes), first(kMaxCodes), length(kMaxCodes);
    for (int i = 0; i < clear; ++i)
    {
        suffix[i] = first[i] = static_cast<std::uint16_t>(i);
        length[i] = 1;
    }
    std::vector<std::uint16_t> text(kMaxCodes);  // one entry's indices, last first
    CCodeReader reader(data);
    std::size_t out = 0;
    int bits = minimumBits + 1;
    int next = end + 1;
    int previous = -1;
    const auto emit = [&](int code) {
        int n = 0;
        for (int c = code;; c = prefix[c])
        {
            text[n++] = suffix[c];
            if (length[c] == 1)
                break;
        }
        while (n > 0 && out < indices.size())
            indices[out++] = text[--n];
    };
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
            emit(code);
            previous = code;
            continue;
        }
        if (code > next || (code == next && next >= kMaxCodes))
            return;
        // A code not yet in the table is the previous entry and its own first index.
        const int head = code < next ? first[code] : first[previous];
        if (next < kMaxCodes)
        {
            prefix[next] = static_cast<std::uint16_t>(previous);
            suffix[next] = static_cast<std::uint16_t>(head);
            first[next] = first[previous];
            length[next] = static_cast<std::uint16_t>(length[previous] + 1);
            ++next;
            if (next == 1 << bits && bits < kMaxCodeBits)
                ++bits;
        }
        emit(code);
        previous = code;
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
    if (bytes[10] & 0x80)
    {
        tableSize = 2 << (bytes[10] & 7);
        table = bytes + at;
        at += 3 * static_cast<std::size_t>(tableSize);
        if (at > count)
            return false;
    }
    int transparent = -1;
    for (;;)
    {
        if (at >= count)
            return false;
        const std::uint8_t introducer = bytes[at++];
        if (introducer == 0x21)  // extension: a label, then sub-blocks
        {
            if (at >= count)
                return false;
            const std::uint8_t label = bytes[at++];
            // Graphic control: size 4, flags (bit 0: transparency), delay, index.
            if (label == 0xF9 && at + 5 <= count && bytes[at] >= 4)
                transparent = (bytes[at + 1] & 1) ? bytes[at + 4] : -1;
            if (!ReadSubBlocks(bytes, count, at, nullptr))
                return false;
            continue;
        }
        if (introducer != 0x2C)  // the trailer, or no block at all
            return false;
        break;
    }
    // Image descriptor: left, top, width, height, flags.
    if (at + 9 > count)
        return false;
    const int w = static_cast<int>(ReadLittle16(bytes + at + 4));
    const int h = static_cast<int>(ReadLittle16(bytes + at + 6));
    const std::uint8_t flags = bytes[at + 8];
    at += 9;
    if (w == 0 || h == 0 || w > maxSide || h > maxSide)
        return false;
    if (flags & 0x80)
    {
        tableSize = 2 << (flags & 7);
        table = bytes + at;
        at += 3 * static_cast<std::size_t>(tableSize);
        if (at > count)
            return false;
    }
    if (at >= count)
        return false;
    const int minimumBits = bytes[at++];
    if (minimumBits < 1 || minimumBits > kMaxCodeBits - 1)
        return false;
    std::vector<std::uint8_t> data;
    ReadSubBlocks(bytes, count, at, &data);  // data cut short still gives its pixels

    const std::size_t count2d = static_cast<std::size_t>(w) * h;
    std::vector<std::uint16_t> indices(count2d, 0);
    DecodeLzw(data, minimumBits, indices);

    // Interlaced images store every 8th row from 0, every 8th from 4, every
    // 4th from 2, then every 2nd from 1.
    std::vector<int> rowOf(h);
    if (flags & 0x40)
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
    pixels.assign(count2d * 4, 0);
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
    width = w;
    height = h;
    return true;
}
