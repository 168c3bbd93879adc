// The engine's 2D vector of single-precision floats: GUI positions and sizes
// in pixels, x to the right and y down.
#pragma once

struct hkvVec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr hkvVec2() = default;
    constexpr hkvVec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr hkvVec2 operator+(const hkvVec2& o) const { return {x + o.x, y + o.y}; }
    constexpr hkvVec2 operator-(const hkvVec2& o) const { return {x - o.x, y - o.y}; }
    constexpr hkvVec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const hkvVec2& o) const { return x == o.x && y == o.y; }
    constexpr float getLengthSquared() const { return x * x + y * y; }
};
