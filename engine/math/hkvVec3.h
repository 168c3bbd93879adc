// The engine's 3D vector of single-precision floats. World coordinates are
// Z-up and in metres; the game computes rails, cars, the camera and objects
// with it, so it is a plain value type with no hidden state.
#pragma once

#include <cmath>

struct hkvVec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr hkvVec3() = default;
    constexpr hkvVec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    constexpr hkvVec3 operator+(const hkvVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr hkvVec3 operator-(const hkvVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr hkvVec3 operator-() const { return {-x, -y, -z}; }
    constexpr hkvVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr hkvVec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr hkvVec3& operator+=(const hkvVec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr hkvVec3& operator-=(const hkvVec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr hkvVec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const hkvVec3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr float dot(const hkvVec3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr hkvVec3 cross(const hkvVec3& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    constexpr float getLengthSquared() const { return dot(*this); }
    float getLength() const { return std::sqrt(getLengthSquared()); }

    // Scales to length 1 and returns the old length; a zero vector stays zero.
    float normalize()
    {
        const float length = getLength();
        if (length > 0.0f)
            *this *= 1.0f / length;
        return length;
    }
    hkvVec3 getNormalized() const
    {
        hkvVec3 v = *this;
        v.normalize();
        return v;
    }
};

constexpr hkvVec3 operator*(float s, const hkvVec3& v) { return v * s; }
