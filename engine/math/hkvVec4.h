// The engine's four-component float vector (colours and homogeneous points).
#pragma once

#include "engine/math/hkvVec3.h"

struct hkvVec4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr hkvVec4() = default;
    constexpr hkvVec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    // For hkvMat4::transform, w = 1 makes v a point that takes the translation, and w = 0 a
    // direction that does not.
    constexpr hkvVec4(const hkvVec3& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}

    // Drops w without dividing by it.
    constexpr hkvVec3 getAsVec3() const { return {x, y, z}; }
    constexpr bool operator==(const hkvVec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};
