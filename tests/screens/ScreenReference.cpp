/*
 * Decides whether a drawn frame still looks like its stored picture. MatchesReference averages the
 * frame down with ReduceFrame, then either writes the result as the new reference or reads the
 * stored one and counts the differing pixels with CompareScreens. On too many differences it
 * writes the reduced screen and a DifferenceImage for a look. PNGs are written by a small encoder
 * on top of zlib and read back through the engine's texture loader.
 */
#include "ScreenReference.h"

#include "engine/scene/VTextureObject.h"
#include "engine/scene/VisionTextureManager.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The tolerance. llvmpipe draws the same frame the same way on one machine,
// but another build of Mesa may round a blend or a texel a few levels
// apart; such differences are spread thinly and shrink further in the
// averaging. A layout fault is concentrated: a caption moved by 10 px on
// the 1920 x 1080 screen moves 2.5 reduced pixels, and the edges of its
// glyphs then differ by far more than 16 levels over 75 and more reduced
// pixels even for a word as short as "Exit" (ScreenReference_test measures
// it). A reduced pixel differs when one of its channels is more than
// kChannelTolerance levels from the reference; a screen matches while at
// most kDifferingShare of its pixels differ (25 of the 129,600).
constexpr int kChannelTolerance = 16;       // levels of 255
constexpr double kDifferingShare = 0.0002;  // of the reduced pixels

const char* const kUpdateVariable = "RAILUX_UPDATE_SCREEN_REFERENCES";

// For each reduced column (or row), the frame pixels it covers and their weights.
struct SSpan
{
    int first = 0;               // the first frame pixel covered
    std::vector<double> weight;  // share of each covered pixel, from first on
};
// Splits frameSize pixels into size equal stretches and weights each pixel by the part of it
// inside the stretch, so the weights of a stretch add up to 1. For 1280 into 480 the scale is
// 2.667: the first span takes pixels 0 to 2 at 0.375, 0.375 and 0.25, and the second starts again
// at pixel 2, with 0.125 for its remaining third.
std::vector<SSpan> Spans(int frameSize, int size)
{
    std::vector<SSpan> spans(static_cast<std::size_t>(size));
    const double scale = static_cast<double>(frameSize) / size;
    for (int i = 0; i < size; ++i)
    {
        const double from = i * scale, to = (i + 1) * scale;
        SSpan& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(from));
        // ceil(to) - 1 leaves out a pixel that only touches the end: to = 4 gives last = 3. The
        // minimum guards the final span, where rounding could put to just above frameSize.
        const int last = std::min(frameSize - 1, static_cast<int>(std::ceil(to)) - 1);
        for (int p = span.first; p <= last; ++p)
            span.weight.push_back((std::min(to, p + 1.0) - std::max(from, static_cast<double>(p))) / scale);
    }
    return spans;
}

// PNG pieces: chunks with their CRC, and a row filter.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
void PutChunk(std::string& out, const char* type, const std::string& data)
{
    // The length counts the data alone, while the CRC covers type and data.
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
// Picks from left (a), above (b) and above left (c) the one nearest to a + b - c. Ties go to a,
// then b, as the PNG standard has it; another order would decode to wrong pixels. With a = 10, b =
// 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
// Row y filtered with PNG filter type 0 to 4 (none, sub, up, average, Paeth).
std::string FilterRow(const SScreenImage& image, int y, int type)
{
    const int stride = image.width * 3;
    const std::uint8_t* row = &image.rgb[static_cast<std::size_t>(y) * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    std::string out(1, static_cast<char>(type));
    for (int i = 0; i < stride; ++i)
    {
        // The left neighbour is three bytes back, the same channel of the previous pixel.
        // Neighbours outside the picture count as 0, as decoders assume.
        const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
        const int predictions[5] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
        // Kept modulo 256: a 5 predicted as 10 is stored as 251, and the decoder's 251 + 10 wraps
        // back to 5.
        out.push_back(static_cast<char>((row[i] - predictions[type]) & 0xFF));
    }
    return out;
}
// The filter that leaves the smallest bytes, taken as signed: the usual guess of the best compression.
std::string BestFilteredRow(const SScreenImage& image, int y)
{
    std::string best;
    long bestCost = -1;
    for (int type = 0; type < 5; ++type)
    {
        std::string row = FilterRow(image, y, type);
        long cost = 0;
        // From 1, to leave out the filter type. As a signed byte 251 costs 5, so small steps down
        // count as cheaply as small steps up.
        for (std::size_t i = 1; i < row.size(); ++i)
            cost += std::abs(static_cast<signed char>(row[i]));
        if (bestCost < 0 || cost < bestCost)
        {
            bestCost = cost;
            best = std::move(row);
        }
    }
    return best;
}

std::string OutputFolder()
{
    const char* dir = std::getenv("RAILUX_SCREENSHOT_DIR");
    return dir != nullptr ? std::string(dir) + "/" : testing::TempDir();
}

}  // namespace

bool SScreenDifference::Acceptable() const
{
    // The cast drops the fraction: 0.0002 * 129,600 = 25.92 allows 25 pixels, and a picture under
    // 5,000 pixels allows none. Pictures of different sizes fail outright, as nothing was counted.
    return sameSize && differing <= static_cast<int>(kDifferingShare * pixels);
}

// Averages areas in two passes, columns then rows, which gives the same mean as weighting each
// covered pixel by both spans at once, for less work. The sums stay in double and are rounded
// once, at the end. A frame smaller than the target or a short buffer gives an image with empty
// rgb, which MatchesReference tests for. Alpha is dropped.
SScreenImage ReduceFrame(const std::vector<std::uint8_t>& rgba, int frameWidth, int frameHeight, int width,
                         int height)
{
    SScreenImage image;
    if (width <= 0 || height <= 0 || frameWidth < width || frameHeight < height ||
        rgba.size() < static_cast<std::size_t>(frameWidth) * frameHeight * 4)
        return image;
    const std::vector<SSpan> columns = Spans(frameWidth, width), rows = Spans(frameHeight, height);
    // Columns first: each frame row reduced to width pixels.
    std::vector<double> narrow(static_cast<std::size_t>(frameHeight) * width * 3, 0.0);
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < width; ++x)
        {
            const SSpan& span = columns[static_cast<std::size_t>(x)];
            double* out = &narrow[(static_cast<std::size_t>(y) * width + x) * 3];
            for (std::size_t k = 0; k < span.weight.size(); ++k)
            {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * frameWidth + span.first + k) * 4];
                for (int c = 0; c < 3; ++c)
                    out[c] += span.weight[k] * p[c];
            }
        }
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const SSpan& span = rows[static_cast<std::size_t>(y)];
                double sum = 0.0;
                for (std::size_t k = 0; k < span.weight.size(); ++k)
                    sum += span.weight[k] * narrow[((span.first + k) * width + x) * 3 + c];
                image.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
            }
    return image;
}

// Refuses an image whose rgb does not hold exactly width * height * 3 bytes, since FilterRow
// indexes it without checks.
bool WriteScreenPng(const std::string& path, const SScreenImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return false;
    std::string raw;
    for (int y = 0; y < image.height; ++y)
        raw += BestFilteredRow(image, y);
    // compressBound gives the room the worst case needs. compress2 then sets packedSize to the
    // bytes really used, and the buffer is cut to that before it goes into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    std::ofstream file(path, std::ios::binary);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

bool ReadScreenPng(const std::string& path, SScreenImage& image)
{
    // A failed read leaves an empty image, not the caller's old one.
    image = SScreenImage();
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    VTextureObject* texture =
        bytes.empty() ? nullptr : VisionTextureManager::Load2DTextureFromMemory("", bytes.data(), bytes.size(), 0);
    if (texture == nullptr)
        return false;
    texture->AddRef();
    // rgba may refer to the texture's own memory, so the pixels are copied out before Release.
    const std::vector<std::uint8_t>& rgba = texture->GetPixels();
    image.width = texture->GetTextureWidth();
    image.height = texture->GetTextureHeight();
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        image.rgb.insert(image.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    texture->Release();
    return !image.rgb.empty();
}

SScreenDifference CompareScreens(const SScreenImage& actual, const SScreenImage& reference)
{
    SScreenDifference difference;
    difference.sameSize = actual.width == reference.width && actual.height == reference.height &&
                          actual.rgb.size() == reference.rgb.size();
    if (!difference.sameSize)
        return difference;
    difference.pixels = actual.width * actual.height;
    // The bytes are widened to int before the subtraction, so it cannot wrap. A channel 16 levels
    // off passes, 17 does not, and the break counts a pixel once however many of its channels
    // differ.
    for (std::size_t i = 0; i < actual.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(actual.rgb[i + c] - reference.rgb[i + c]) > kChannelTolerance)
            {
                ++difference.differing;
                break;
            }
    return difference;
}

SScreenImage DifferenceImage(const SScreenImage& actual, const SScreenImage& reference)
{
    SScreenImage image = reference;
    if (!CompareScreens(actual, reference).sameSize)
        return image;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3)
    {
        int largest = 0;
        for (int c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(actual.rgb[i + c] - reference.rgb[i + c]));
        // Dividing the sum by 9 gives a third of the mean, so white becomes 85 and the reference
        // turns into a dark ground. The red of a differing pixel starts at 128 + 17 / 2 = 136 and
        // reaches 255, so even the smallest counted difference stands out.
        const int grey = (reference.rgb[i] + reference.rgb[i + 1] + reference.rgb[i + 2]) / 9;
        const bool differs = largest > kChannelTolerance;
        image.rgb[i] = static_cast<std::uint8_t>(differs ? 128 + largest / 2 : grey);
        image.rgb[i + 1] = static_cast<std::uint8_t>(differs ? 0 : grey);
        image.rgb[i + 2] = static_cast<std::uint8_t>(differs ? 0 : grey);
    }
    return image;
}

// A missing or unreadable reference is a failure, not a pass, so a new screen needs its reference
// written first. With the update variable set to exactly 1 nothing is compared: the reduced frame
// becomes the reference.
testing::AssertionResult MatchesReference(const std::vector<std::uint8_t>& rgba, int frameWidth, int frameHeight,
                                          const std::string& name)
{
    const SScreenImage reduced = ReduceFrame(rgba, frameWidth, frameHeight, kReducedWidth, kReducedHeight);
    if (reduced.rgb.empty())
        return testing::AssertionFailure() << name << ": no frame of at least " << kReducedWidth << " x "
                                           << kReducedHeight << " pixels";
    const std::string referencePath = std::string(RAILUX_SOURCE_DIR) + "/tests/screens/reference/" + name + ".png";
    const char* update = std::getenv(kUpdateVariable);
    if (update != nullptr && std::strcmp(update, "1") == 0)
    {
        if (!WriteScreenPng(referencePath, reduced))
            return testing::AssertionFailure() << "cannot write the reference " << referencePath;
        return testing::AssertionSuccess() << "reference written: " << referencePath;
    }
    SScreenImage reference;
    if (!ReadScreenPng(referencePath, reference))
        return testing::AssertionFailure() << "no reference " << referencePath
                                           << ": write it with tools/update-screen-references.sh";
    const SScreenDifference difference = CompareScreens(reduced, reference);
    if (difference.Acceptable())
        return testing::AssertionSuccess();
    if (!difference.sameSize)
        return testing::AssertionFailure() << "the reference " << referencePath << " is " << reference.width << " x "
                                           << reference.height << " pixels, not " << kReducedWidth << " x "
                                           << kReducedHeight;
    // Only pictures of equal size get here, so the difference can be drawn pixel by pixel.
    const std::string actualPath = OutputFolder() + name + ".png";
    const std::string differencePath = OutputFolder() + name + "_difference.png";
    WriteScreenPng(actualPath, reduced);
    WriteScreenPng(differencePath, DifferenceImage(reduced, reference));
    return testing::AssertionFailure() << name << ": " << difference.differing << " of " << difference.pixels
                                       << " reduced pixels differ from the reference by more than "
                                       << kChannelTolerance << " levels (at most "
                                       << static_cast<int>(kDifferingShare * difference.pixels)
                                       << " may); the screen is " << actualPath << ", the difference "
                                       << differencePath;
}
