// A GUI colour: four bytes red, green, blue and alpha, in that order in
// memory. Every channel is handled on its own.
#pragma once

#include <cstdint>

struct VColorRef
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr VColorRef() = default;
    constexpr VColorRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // Channel i: 0 red, 1 green, 2 blue, 3 alpha.
    std::uint8_t& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    std::uint8_t operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    constexpr bool operator==(const VColorRef& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const VColorRef& o) const { return !(*this == o); }
};
