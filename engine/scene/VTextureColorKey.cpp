#include "engine/scene/VTextureColorKey.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>

// Texels are handled as 32-bit words read from their four bytes, red lowest.
static_assert(std::endian::native == std::endian::little, "texels are read as 32-bit words, red lowest");

namespace {

// The colours of the working copy: one 64-bit word per texel, framed by one
// texel on every side so that each texel has eight neighbours and none needs
// a bounds test. The word has 16-bit lanes for red, blue, green and a count
// (blue before green: red and blue then stay where a texel has them).
// A final texel (kept, or keyed and filled) holds its colour and a count of
// 1, any other 0: the plain sum of the eight neighbours' words holds the sums
// of red, green and blue of the final ones and how many they are.
using Word = std::uint64_t;
constexpr std::uint32_t kColour = 0x00FFFFFF;
constexpr int kBlueLane = 16, kGreenLane = 32, kCountLane = 48;
constexpr Word kFinalOne = Word{1} << kCountLane;

// Red, green and blue bytes spread into their lanes.
constexpr Word Spread(std::uint32_t colour)
{
    return (colour & 0x00FF00FF) | Word{colour & 0x0000FF00} << (kGreenLane - 8);
}
static_assert(Spread(0x00332211) == (Word{0x11} | Word{0x22} << kGreenLane | Word{0x33} << kBlueLane));

constexpr std::uint32_t Lane(Word sum, int lane) { return static_cast<std::uint32_t>(sum >> lane) & 0xFFFF; }

// (sum + n / 2) / n, for n from 1 to 8 and sums of up to eight bytes, as a
// multiply and a shift: three divides would cost more than the rest of
// filling a texel.
constexpr int kReciprocalShift = 18;
constexpr std::array<std::uint32_t, 9> kReciprocal = [] {
    std::array<std::uint32_t, 9> reciprocal{};
    for (std::uint32_t n = 1; n < reciprocal.size(); ++n)
        reciprocal[n] = ((1u << kReciprocalShift) + n - 1) / n;
    return reciprocal;
}();

constexpr std::uint32_t RoundedMean(std::uint32_t sum, std::uint32_t n)
{
    return ((sum + n / 2) * kReciprocal[n]) >> kReciprocalShift;
}

constexpr bool ReciprocalsAreExact()
{
    for (std::uint32_t n = 1; n <= 8; ++n)
        for (std::uint32_t sum = 0; sum <= 8 * 255; ++sum)
            if (RoundedMean(sum, n) != (sum + n / 2) / n)
                return false;
    return true;
}
static_assert(ReciprocalsAreExact());

std::uint32_t LoadTexel(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StoreTexel(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

// Sets of texels, one bit each: bit x % 64 of word x / 64 of a row. Rows -1
// and height are there, empty, so that each row has one above and below;
// bits past the width are never set. Each row knows the span of words that
// may hold bits; the words outside it are 0.
using Bits = std::uint64_t;
class CBitRows
{
public:
    CBitRows(int width, int height)
        : wordsPerRow((static_cast<std::size_t>(width) + 63) / 64),
          bits(wordsPerRow * (static_cast<std::size_t>(height) + 2), 0),
          spans(static_cast<std::size_t>(height) + 2, SSpan{0, 0})
    {
    }
    struct SSpan
    {
        std::size_t first, end;  // words first to end - 1
    };
    std::size_t Words() const { return wordsPerRow; }
    Bits* Row(int y) { return &bits[(static_cast<std::size_t>(y) + 1) * wordsPerRow]; }
    SSpan& Span(int y) { return spans[static_cast<std::size_t>(y) + 1]; }
    // Empties rows first to last.
    void Clear(int first, int last)
    {
        for (int y = first; y <= last; ++y)
        {
            std::fill(Row(y) + Span(y).first, Row(y) + Span(y).end, 0);
            Span(y) = {0, 0};
        }
    }
    void Swap(CBitRows& other)
    {
        bits.swap(other.bits);
        spans.swap(other.spans);
    }

private:
    std::size_t wordsPerRow;
    std::vector<Bits> bits;
    std::vector<SSpan> spans;
};

// Keys count texels (at most 64) of a row: alpha 0 at the key colour. Writes
// their working words and returns their keyed bits. Inlined, whole blocks
// of 64 give loops of a known length that the compiler vectorises; hence
// the masks instead of branches and one loop per job.
[[gnu::always_inline]] inline Bits KeyTexels(std::uint8_t* pixels, Word* work, int count, std::uint32_t key)
{
    std::uint32_t keyMask[64];  // all ones at a keyed texel
    for (int x = 0; x < count; ++x)
    {
        const std::uint32_t texel = LoadTexel(pixels + 4 * x);
        keyMask[x] = (texel & kColour) == key ? ~0u : 0u;
        StoreTexel(pixels + 4 * x, texel & ~(keyMask[x] & ~kColour));
    }
    for (int x = 0; x < count; ++x)
    {
        const Word kept = Spread(LoadTexel(pixels + 4 * x)) | kFinalOne;
        work[x] = kept & ~(Word{keyMask[x]} | Word{keyMask[x]} << 32);
    }
    // One byte of 0 or 1 per texel, eight of them gathered into eight bits by
    // a multiply (byte i lands on bit 56 + i; no two products overlap).
    std::uint8_t keyed[64] = {};
    for (int x = 0; x < count; ++x)
        keyed[x] = static_cast<std::uint8_t>(keyMask[x] & 1);
    Bits bits = 0;
    for (int i = 0; i < 8; ++i)
    {
        std::uint64_t eight;
        std::memcpy(&eight, keyed + 8 * i, 8);
        bits |= ((eight * 0x0102040810204080) >> 56) << (8 * i);
    }
    return bits;
}

// Keys one row of pixels, its working words and its keyed bits. Returns the
// number of keyed texels.
int KeyRow(std::uint8_t* pixels, Word* work, Bits* keyed, int width, std::uint32_t key)
{
    int count = 0;
    int x = 0;
    for (; x + 64 <= width; x += 64)
    {
        keyed[x / 64] = KeyTexels(pixels + 4 * x, work + x, 64, key);
        count += std::popcount(keyed[x / 64]);
    }
    if (x < width)
    {
        keyed[x / 64] = KeyTexels(pixels + 4 * x, work + x, width - x, key);
        count += std::popcount(keyed[x / 64]);
    }
    return count;
}

// Row y of the next wave: the texels of rows y - 1 to y + 1 of the wave and
// their left and right neighbours, those still to reach; they are then no
// longer to reach. Returns whether the row has any.
bool GrowRow(CBitRows& wave, CBitRows& toReach, CBitRows& next, int y)
{
    const Bits* above = wave.Row(y - 1);
    const Bits* row = wave.Row(y);
    const Bits* below = wave.Row(y + 1);
    const std::size_t words = wave.Words();
    // Only the words the three spans cover, one more each way, can grow.
    std::size_t first = words, end = 0;
    for (int dy = -1; dy <= 1; ++dy)
        if (wave.Span(y + dy).first < wave.Span(y + dy).end)
        {
            first = std::min(first, wave.Span(y + dy).first);
            end = std::max(end, wave.Span(y + dy).end);
        }
    if (first >= end)
        return false;
    first = first > 0 ? first - 1 : 0;
    end = std::min(end + 1, words);

    const auto column = [&](std::size_t i) { return i < words ? above[i] | row[i] | below[i] : 0; };
    Bits* grown = next.Row(y);
    Bits* reach = toReach.Row(y);
    Bits left = first > 0 ? column(first - 1) : 0, middle = column(first);
    std::size_t spanFirst = end, spanEnd = first;
    for (std::size_t i = first; i < end; ++i)
    {
        const Bits right = column(i + 1);
        const Bits bits = (middle | middle << 1 | middle >> 1 | left >> 63 | right << 63) & reach[i];
        grown[i] = bits;
        reach[i] &= ~bits;
        if (bits != 0)
        {
            spanFirst = std::min(spanFirst, i);
            spanEnd = i + 1;
        }
        left = middle;
        middle = right;
    }
    // Words of the span found empty are 0 as written; the rest were already.
    next.Span(y) = spanFirst < spanEnd ? CBitRows::SSpan{spanFirst, spanEnd} : CBitRows::SSpan{0, 0};
    return spanFirst < spanEnd;
}

// Fills the texels of a row of a wave (bits, within span) from their final
// neighbours: their colours into the pixels and their working words, in the
// order of the bits, into filled.
void FillRow(const Bits* bits, CBitRows::SSpan span, const Word* workRow, std::ptrdiff_t s, std::uint8_t* pixelRow,
             Word* filled)
{
    for (std::size_t i = span.first; i < span.end; ++i)
        for (Bits b = bits[i]; b != 0; b &= b - 1)
        {
            const std::size_t x = i * 64 + static_cast<std::size_t>(std::countr_zero(b));
            const Word* centre = workRow + x;
            const Word sum = centre[-s - 1] + centre[-s] + centre[-s + 1] + centre[-1] + centre[1] + centre[s - 1] +
                             centre[s] + centre[s + 1];
            // A texel of a wave has a final neighbour, the one it was grown
            // from, so n is at least 1; the guard only keeps the mean defined.
            const std::uint32_t n = Lane(sum, kCountLane);
            std::uint32_t colour = LoadTexel(pixelRow + 4 * x);
            if (n > 0)
                colour = RoundedMean(Lane(sum, 0), n) | RoundedMean(Lane(sum, kGreenLane), n) << 8 |
                         RoundedMean(Lane(sum, kBlueLane), n) << 16;
            StoreTexel(pixelRow + 4 * x, colour);
            *filled++ = Spread(colour) | kFinalOne;
        }
}

// Writes the working words FillRow made for the same row.
void MakeRowFinal(const Bits* bits, CBitRows::SSpan span, Word* workRow, const Word* filled)
{
    for (std::size_t i = span.first; i < span.end; ++i)
        for (Bits b = bits[i]; b != 0; b &= b - 1)
            workRow[i * 64 + static_cast<std::size_t>(std::countr_zero(b))] = *filled++;
}

// The working copy of the texels: row y of the pixels is row y + 1 of the
// words, column x is word x + 1 of its row; the frame around them is 0.
class CWorkRows
{
public:
    CWorkRows(int width, int height)
        : stride(static_cast<std::size_t>(width) + 2), words(new Word[stride * (static_cast<std::size_t>(height) + 2)])
    {
        // Left uninitialised but for the frame: every texel is written first.
        std::fill_n(&words[0], stride, 0);
        std::fill_n(&words[(static_cast<std::size_t>(height) + 1) * stride], stride, 0);
        for (int y = 0; y < height; ++y)
            Row(y)[-1] = Row(y)[width] = 0;
    }
    // The words of row y, from column 0; columns -1 and width are the frame.
    Word* Row(int y) { return &words[(static_cast<std::size_t>(y) + 1) * stride + 1]; }
    // Words from one row to the next.
    std::ptrdiff_t Stride() const { return static_cast<std::ptrdiff_t>(stride); }

private:
    std::size_t stride;
    std::unique_ptr<Word[]> words;
};

// Keys every row of the pixels, writing their working words and the keyed
// texels into toReach; returns the number keyed.
int KeyRows(std::vector<std::uint8_t>& pixels, int width, int height, std::uint32_t key, CWorkRows& work,
            CBitRows& toReach)
{
    int keyed = 0;
    for (int y = 0; y < height; ++y)
        keyed += KeyRow(&pixels[static_cast<std::size_t>(y) * width * 4], work.Row(y), toReach.Row(y), width, key);
    return keyed;
}

// Wave 0: every texel that is not keyed.
void StartWave(CBitRows& wave, CBitRows& toReach, int width, int height)
{
    const std::size_t words = toReach.Words();
    const Bits lastWordMask = ~Bits{0} >> (63 - (static_cast<unsigned>(width) - 1) % 64);
    for (int y = 0; y < height; ++y)
    {
        for (std::size_t i = 0; i < words; ++i)
            wave.Row(y)[i] = ~toReach.Row(y)[i] & (i + 1 == words ? lastWordMask : ~Bits{0});
        wave.Span(y) = {0, words};
    }
}

// Grows next from the wave's rows first to last (and their neighbours) and
// empties the wave; spanFirst and spanLast are the rows next spans. False
// when it has no texel: every keyed texel is reached.
bool GrowWave(CBitRows& wave, CBitRows& toReach, CBitRows& next, int height, int first, int last, int& spanFirst,
              int& spanLast)
{
    spanFirst = height;
    spanLast = -1;
    for (int y = std::max(first - 1, 0); y <= std::min(last + 1, height - 1); ++y)
        if (GrowRow(wave, toReach, next, y))
        {
            spanFirst = std::min(spanFirst, y);
            spanLast = y;
        }
    wave.Clear(first, last);
    return spanLast >= 0;
}

// Fills the texels of the wave's rows first to last. Row by row, a row's
// texels are made final once the row below is filled: it was the last to
// read them as not final. filled holds two rows' filled texels.
void FillWave(CBitRows& wave, int first, int last, CWorkRows& work, std::vector<std::uint8_t>& pixels, int width,
              std::vector<Word>& filled)
{
    const auto filledRow = [&](int y) { return &filled[(y & 1) * static_cast<std::size_t>(width)]; };
    for (int y = first; y <= last; ++y)
    {
        FillRow(wave.Row(y), wave.Span(y), work.Row(y), work.Stride(), &pixels[static_cast<std::size_t>(y) * width * 4],
                filledRow(y));
        if (y > first)
            MakeRowFinal(wave.Row(y - 1), wave.Span(y - 1), work.Row(y - 1), filledRow(y - 1));
    }
    MakeRowFinal(wave.Row(last), wave.Span(last), work.Row(last), filledRow(last));
}

}  // namespace

int ApplyTextureColorKey(std::vector<std::uint8_t>& pixels, int width, int height, std::uint32_t keyRGB)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        return 0;
    CWorkRows work(width, height);
    CBitRows toReach(width, height);  // keyed texels in no wave yet
    const int keyed = KeyRows(pixels, width, height, keyRGB & kColour, work, toReach);
    if (keyed == 0 || static_cast<std::size_t>(keyed) == static_cast<std::size_t>(width) * height)
        return keyed;

    // Wave by wave outwards from the kept texels, wave 0: a texel of a wave
    // averages only texels final before the wave, so the result does not
    // depend on the order within a wave. Each wave is the last one grown and
    // cut to the texels still to reach.
    CBitRows wave(width, height), next(width, height);
    StartWave(wave, toReach, width, height);
    int first = 0, last = height - 1;  // the rows the wave spans
    std::vector<Word> filled(2 * static_cast<std::size_t>(width));
    int spanFirst = 0, spanLast = 0;
    while (GrowWave(wave, toReach, next, height, first, last, spanFirst, spanLast))
    {
        FillWave(next, spanFirst, spanLast, work, pixels, width, filled);
        wave.Swap(next);
        first = spanFirst;
        last = spanLast;
    }
    return keyed;
}
