// An axis-aligned rectangle in GUI pixels (x right, y down).
#pragma once

#include "engine/math/hkvVec2.h"

#include <algorithm>

struct VRectanglef
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr VRectanglef() = default;
    constexpr VRectanglef(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    constexpr float GetSizeX() const { return right - left; }
    constexpr float GetSizeY() const { return bottom - top; }
    // Left and top edges inside, right and bottom outside.
    constexpr bool IsInside(const hkvVec2& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // The overlap of both; empty (possibly inverted) when they do not meet.
    VRectanglef Intersect(const VRectanglef& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
};
