/*
 * Checks the two geometry helpers behind the rails against hand-worked tables. The frame test
 * feeds pairs of points and compares the resulting axes and origin; the Hermite test fixes both
 * end points and the start tangent and varies the end tangent and t.
 */
#include "world/RailGeometry.h"

#include "WorldTestSupport.h"

namespace {

using worldtest::ExpectNear;

TEST(MakeRailFrame, AxesLookAlongTheRailWithZUp)
{
    const float h = 0.70710678f;  // 1 / sqrt 2
    struct Row
    {
        // The z column is x cross y, so the axes stay right-handed: for the 45 degree rise (1, 0,
        // 0) x (0, h, h) = (0, -h, h).
        const char* what;
        hkvVec3 p0, p1;
        hkvVec3 x, y, z;
    } rows[] = {
        {"along +Y", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"along +X", {5, 5, 5}, {7, 5, 5}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"rising at 45 degrees", {0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {0, h, h}, {0, -h, h}},
        {"coincident points look along +Y", {3, 4, 5}, {3, 4, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"straight up takes +X as right", {0, 0, 0}, {0, 0, 2}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        hkvMat4 frame;
        MakeRailFrame(row.p0, row.p1, frame);
        ExpectNear(frame.getAxis(0), row.x, 1e-6f);
        ExpectNear(frame.getAxis(1), row.y, 1e-6f);
        ExpectNear(frame.getAxis(2), row.z, 1e-6f);
        // Zero tolerance: the origin must be p0 itself, not a rounded result.
        ExpectNear(frame.getTranslation(), row.p0, 0.0f);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(frame(3, column), 0.0f);
        EXPECT_EQ(frame(3, 3), 1.0f);
    }
}

TEST(HermiteInterpolate, BasisWeightsPointsAndTangents)
{
    const hkvVec3 p0(0, 0, 0), p1(1, 0, 0), t0(0, 1, 0);
    struct Row
    {
        hkvVec3 t1;
        float t;
        hkvVec3 expected;
    } rows[] = {
        {{0, 1, 0}, 0.0f, {0, 0, 0}},
        {{0, 1, 0}, 1.0f, {1, 0, 0}},
        // h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
        {{0, 1, 0}, 0.5f, {0.5f, 0, 0}},
        {{0, -1, 0}, 0.5f, {0.5f, 0.25f, 0}},
        // h01 = 0.15625, h10 = 0.140625, h11 = -0.046875.
        {{0, 1, 0}, 0.25f, {0.15625f, 0.09375f, 0}},
    };
    // With equal tangents the y parts cancel at t = 0.5 (0.125 - 0.125 = 0); turning t1 round
    // makes them add up to 0.25.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.t);
        hkvVec3 out;
        HermiteInterpolate(p0, p1, t0, row.t1, out, row.t);
        ExpectNear(out, row.expected, 1e-6f);
    }
}

}  // namespace
