// Small builders and comparisons shared by the rail, track and camera tests.
#pragma once

#include "world/BindRail.h"
#include "world/FreeRail.h"

#include <gtest/gtest.h>

namespace worldtest {

inline void ExpectNear(const hkvVec3& actual, const hkvVec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline hkvMat4 Translation(const hkvVec3& at)
{
    hkvMat4 m;
    m.setTranslation(at);
    return m;
}

// Straight level control points from position `from` to `to`.
inline void AddStraight(CRail& rail, int32_t from, int32_t to)
{
    rail.AddPoint(from, CRail::Curve, false, 0.0f);
    rail.AddPoint(to, CRail::Curve, false, 0.0f);
    rail.AddPoint(from, CRail::Pitch, false, 0.0f);
    rail.AddPoint(to, CRail::Pitch, false, 0.0f);
}

// The point at a whole position, or a NaN point when the rail has none.
inline hkvVec3 PointAt(const CRail& rail, int32_t position)
{
    hkvVec3 p(NAN, NAN, NAN);
    EXPECT_TRUE(rail.GetPoint(position, p)) << "no point at " << position;
    return p;
}

}  // namespace worldtest
