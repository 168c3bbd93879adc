#include "engine/render/VPngWriter.h"

#include "engine/thread/VWorkerPool.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxStrips = 8;           // parts a frame is compressed in at once
constexpr int kMinStripRows = 64;       // fewer rows are not worth a part of their own
constexpr int kRowsPerBatch = 16;       // filtered at a time: stays in the cache

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends one chunk: length, type, data, and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size)
{
    PutBigEndian32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// Rows of the image compressed as raw deflate data that the next strip's
// data can follow (the last strip ends the stream), with the Adler-32 of the
// filtered bytes, which the zlib stream's trailer needs.
struct SStrip
{
    const std::uint8_t* topRow = nullptr;
    std::ptrdiff_t rowStride = 0;
    std::size_t rowBytes = 0;
    int rows = 0;
    bool last = false;

    std::unique_ptr<std::uint8_t[]> packed;  // not zeroed: deflate writes what is kept
    std::size_t packedSize = 0;
    uLong adler = 1;
    std::size_t filteredSize = 0;
    bool ok = false;
};

// Each row: filter type 1 ("sub"), then every byte minus the byte one pixel left.
void FilterRow(const std::uint8_t* __restrict in, std::size_t rowBytes, std::uint8_t* __restrict out)
{
    out[0] = 1;
    std::copy(in, in + std::min<std::size_t>(4, rowBytes), out + 1);
    for (std::size_t i = 4; i < rowBytes; ++i)
        out[1 + i] = static_cast<std::uint8_t>(in[i] - in[i - 4]);
}

void Compress(SStrip& strip)
{
    // Run-length matching only: after the filter a rendered frame is mostly
    // runs of equal bytes, and this is several times faster than a search
    // for longer matches.
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        return;
    const std::size_t filteredRow = strip.rowBytes + 1;
    strip.filteredSize = filteredRow * static_cast<std::size_t>(strip.rows);
    // The bound covers the flush's end marker as well.
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(strip.filteredSize)) + 16;
    strip.packed.reset(new std::uint8_t[bound]);
    stream.next_out = strip.packed.get();
    stream.avail_out = static_cast<uInt>(bound);
    std::vector<std::uint8_t> batch(filteredRow * kRowsPerBatch);
    bool ok = true;
    for (int first = 0; first < strip.rows && ok; first += kRowsPerBatch)
    {
        const int count = std::min(kRowsPerBatch, strip.rows - first);
        for (int y = 0; y < count; ++y)
            FilterRow(strip.topRow + (first + y) * strip.rowStride, strip.rowBytes, &batch[y * filteredRow]);
        const uInt size = static_cast<uInt>(filteredRow * count);
        strip.adler = adler32(strip.adler, batch.data(), size);
        stream.next_in = batch.data();
        stream.avail_in = size;
        const bool end = first + count >= strip.rows;
        // A strip ends on a byte boundary so that the next one's data can follow it.
        const int flush = !end ? Z_NO_FLUSH : strip.last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&stream, flush);
        ok = stream.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    }
    strip.packedSize = stream.total_out;
    deflateEnd(&stream);
    strip.ok = ok;
}

// Compresses the strips, all but the first on the worker pool (each one
// here when the pool runs nothing ahead).
void CompressAll(std::vector<SStrip>& strips)
{
    std::vector<VWorkerPool::JobPtr> jobs(strips.size());
    for (std::size_t i = 1; i < strips.size(); ++i)
        jobs[i] = VWorkerPool::Submit([&strip = strips[i]] { Compress(strip); });
    Compress(strips[0]);
    for (std::size_t i = 1; i < strips.size(); ++i)
    {
        if (jobs[i])
            VWorkerPool::Wait(jobs[i]);
        else
            Compress(strips[i]);
    }
}

}  // namespace

bool WritePngRGBA(const char* path, const std::uint8_t* rgba, int width, int height)
{
    return WritePngRGBARows(path, rgba, static_cast<std::ptrdiff_t>(width) * 4, width, height);
}

bool WritePngRGBARows(const char* path, const std::uint8_t* topRow, std::ptrdiff_t rowStride, int width, int height)
{
    if (!path || !topRow || width <= 0 || height <= 0)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (static_cast<std::size_t>(std::abs(rowStride)) < rowBytes)
        return false;

    const int stripCount = std::clamp(height / kMinStripRows, 1, kMaxStrips);
    std::vector<SStrip> strips(static_cast<std::size_t>(stripCount));
    for (int i = 0; i < stripCount; ++i)
    {
        const int first = height * i / stripCount;
        SStrip& strip = strips[static_cast<std::size_t>(i)];
        strip.topRow = topRow + first * rowStride;
        strip.rowStride = rowStride;
        strip.rowBytes = rowBytes;
        strip.rows = height * (i + 1) / stripCount - first;
        strip.last = i == stripCount - 1;
    }
    CompressAll(strips);

    // The zlib stream: its header (deflate, 32 KiB window, fastest), the
    // strips' data, and the Adler-32 of all filtered bytes.
    std::vector<std::uint8_t> packed = {0x78, 0x01};
    uLong adler = 1;
    for (const SStrip& strip : strips)
    {
        if (!strip.ok)
            return false;
        packed.insert(packed.end(), strip.packed.get(), strip.packed.get() + strip.packedSize);
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredSize));
    }
    PutBigEndian32(packed, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packed.size());
    PutChunk(file, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !written)
    {
        std::remove(path);
        return false;
    }
    return true;
}
