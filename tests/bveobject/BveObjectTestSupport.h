// Helpers of the BVE object tests: the load-message log as plain texts, a
// builder's indices as a vector, so that tables can state what they expect,
// and tiny BMP images.
#pragma once

#include "core/LogManager.h"
#include "formats/bve/CBveObjectParser.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Every logged message as "file|line|text", in log order.
inline std::vector<std::string> LoggedMessages()
{
    std::vector<std::string> out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            out.push_back(std::string(log.GetFile(f).file.GetBuffer()) + "|" + std::to_string(m.line) + "|" +
                          m.text.GetBuffer());
    return out;
}

// Only the texts of the logged messages, in log order.
inline std::vector<std::string> LoggedTexts()
{
    std::vector<std::string> out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            out.push_back(m.text.GetBuffer());
    return out;
}

inline std::vector<int> IndicesOf(const CBveObjectParser::SMeshData& builder)
{
    return std::vector<int>(builder.indices.begin(), builder.indices.end());
}

using Rgb = std::array<std::uint8_t, 3>;  // red, green, blue

// An uncompressed 24-bit BMP of width x height pixels, the top row first.
inline std::vector<unsigned char> Bmp24(int width, int height, const std::vector<Rgb>& pixels)
{
    const unsigned rowBytes = (static_cast<unsigned>(width) * 3 + 3) / 4 * 4;
    const unsigned dataSize = rowBytes * static_cast<unsigned>(height);
    std::vector<unsigned char> b = {'B', 'M'};
    auto put = [&b](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put(14 + 40 + dataSize, 4);  // file size
    put(0, 4);
    put(14 + 40, 4);  // pixel offset
    put(40, 4);       // info header size
    put(static_cast<unsigned>(width), 4);
    put(static_cast<unsigned>(height), 4);  // positive: bottom row first
    put(1, 2);                              // planes
    put(24, 2);                             // bits per pixel
    put(0, 4);                              // no compression
    put(dataSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = height - 1; y >= 0; --y)
    {
        for (int x = 0; x < width; ++x)
        {
            const Rgb& p = pixels[static_cast<std::size_t>(y) * width + x];
            b.insert(b.end(), {p[2], p[1], p[0]});
        }
        b.insert(b.end(), rowBytes - static_cast<unsigned>(width) * 3, 0);
    }
    return b;
}
