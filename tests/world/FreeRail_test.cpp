#include "world/FreeRail.h"

#include "WorldTestSupport.h"

#include <cmath>

namespace {

using worldtest::AddStraight;
using worldtest::ExpectNear;
using worldtest::PointAt;

TEST(FreeRail, StraightRailStepsOneMetreAlongY)
{
    CFreeRail rail{hkvMat4()};
    AddStraight(rail, 0, 100);
    rail.Build(0, 100);

    EXPECT_EQ(rail.GetFirstPosition(), 0);
    EXPECT_EQ(rail.GetLastPosition(), 100);
    ASSERT_EQ(rail.GetPointCount(), 101);
    for (int32_t p : {0, 1, 50, 100})
    {
        SCOPED_TRACE(p);
        ExpectNear(PointAt(rail, p), {0, static_cast<float>(p), 0}, 1e-4f);
    }
}

// Unit chords on a circle: point n = 2|R| sin(n h) (sin((n+1) h), cos((n+1) h))
// with h = asin(0.5 / |R|), x mirrored for a left-hand curve.
TEST(FreeRail, CurveOfConstantRadiusFollowsItsChords)
{
    struct Row
    {
        float radius;
        hkvVec3 at100;
    } rows[] = {
        {300.0f, {16.6765f, 98.1308f, 0}},
        {-300.0f, {-16.6765f, 98.1308f, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.radius);
        CFreeRail rail{hkvMat4()};
        rail.AddPoint(0, CRail::Curve, false, row.radius);
        rail.AddPoint(100, CRail::Curve, false, row.radius);
        rail.Build(0, 100);
        ExpectNear(PointAt(rail, 100), row.at100, 2e-3f);
        // Every step is one metre long.
        EXPECT_NEAR((PointAt(rail, 51) - PointAt(rail, 50)).getLength(), 1.0f, 1e-4f);
    }
}

TEST(FreeRail, TurnChangesTheHeadingOnceAtItsFirstMetre)
{
    CFreeRail rail{hkvMat4()};
    rail.AddPoint(0, CRail::Turn, false, 1.0f);  // tangent 1: 45 degrees to the right
    rail.AddPoint(100, CRail::Curve, false, 0.0f);
    rail.Build(0, 100);
    const float h = 0.70710678f;
    ExpectNear(PointAt(rail, 1), {h, h, 0}, 1e-5f);
    ExpectNear(PointAt(rail, 100), {100 * h, 100 * h, 0}, 1e-3f);
}

// The transition runs the per-metre angle from 0 to that of 500 m (a_n =
// 2 asin(0.001) x 57.29578 = 0.1145916 degrees to the right) over 100 m, so
// the last metre heads 50.5 a_n = 5.786875 degrees right of +Y.
TEST(FreeRail, CurveTransitionEasesTheAngleToTheNextRadius)
{
    CFreeRail rail{hkvMat4()};
    rail.AddPoint(0, CRail::Curve, false, 0.0f);
    rail.AddPoint(50, CRail::CurveTransition, false, 123.0f);  // value ignored
    rail.AddPoint(150, CRail::Curve, false, 500.0f);
    rail.AddPoint(200, CRail::Curve, false, 500.0f);
    rail.Build(0, 200);

    ASSERT_EQ(rail.GetCurves().GetCount(), 4);
    EXPECT_EQ(rail.GetCurves()[1].value, 0.0f);  // taken from the entry before
    EXPECT_TRUE(rail.GetCurves()[1].transition);
    ExpectNear(PointAt(rail, 50), {0, 50, 0}, 1e-4f);
    ExpectNear(PointAt(rail, 51), {2.0e-5f, 51, 0}, 1e-4f);
    const hkvVec3 lastMetre = PointAt(rail, 150) - PointAt(rail, 149);
    ExpectNear(lastMetre, {0.1008284f, 0.9949038f, 0}, 1e-4f);
}

TEST(FreeRail, GradesSumIntoHeights)
{
    struct Row
    {
        const char* what;
        CRail::EPointKind firstKind;
        float firstGrade;  // per mille
        int32_t firstAt;   // m
        float at50;        // m
        float at100;       // m
    } rows[] = {
        // 10 per mille: 0.01 m per metre.
        {"constant grade", CRail::Pitch, 10.0f, 0, 0.5f, 1.0f},
        // Grade j / 10 per mille at metre j: 0.0001 x (1 + .. + 100) = 0.505 m.
        {"pitch transition", CRail::PitchTransition, 0.0f, 0, 0.1275f, 0.505f},
        // No entry at or before the build start: integration starts at 20.
        {"first grade at 20", CRail::Pitch, 10.0f, 20, 0.3f, 0.8f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CFreeRail rail{hkvMat4()};
        rail.AddPoint(0, CRail::Curve, false, 0.0f);
        rail.AddPoint(100, CRail::Curve, false, 0.0f);
        rail.AddPoint(row.firstAt, row.firstKind, false, row.firstGrade);
        rail.AddPoint(100, CRail::Pitch, false, 10.0f);
        rail.Build(0, 100);
        EXPECT_NEAR(PointAt(rail, 50).z, row.at50, 1e-5f);
        EXPECT_NEAR(PointAt(rail, 100).z, row.at100, 1e-5f);
    }
}

TEST(FreeRail, PointZeroKeepsTheOriginHeightAndLaterPointsTheGradeSumAlone)
{
    CFreeRail rail{worldtest::Translation({10, 20, 5})};
    AddStraight(rail, 0, 100);
    rail.Build(0, 100);
    ExpectNear(PointAt(rail, 0), {10, 20, 5}, 0.0f);
    ExpectNear(PointAt(rail, 1), {10, 21, 0}, 1e-5f);
}

TEST(FreeRail, BuildStartingAt100PutsPosition100AtTheOrigin)
{
    CFreeRail rail{hkvMat4()};
    AddStraight(rail, 0, 300);
    rail.Build(100, 200);

    EXPECT_EQ(rail.GetFirstPosition(), 100);
    EXPECT_EQ(rail.GetLastPosition(), 200);
    ExpectNear(PointAt(rail, 100), {0, 0, 0}, 0.0f);
    ExpectNear(PointAt(rail, 200), {0, 100, 0}, 1e-4f);
    hkvVec3 unused;
    EXPECT_FALSE(rail.GetPoint(int32_t{50}, unused));
    // Clamping moves the control entries onto the build range.
    EXPECT_EQ(rail.GetCurves()[0].position, 100);
    EXPECT_EQ(rail.GetCurves()[1].position, 200);
    EXPECT_EQ(rail.GetPitches()[0].position, 100);
}

TEST(FreeRail, AddPointOverwritesAnEntryAtOrBeyondThePositionAndIgnoresOtherKinds)
{
    CFreeRail rail{hkvMat4()};
    rail.AddPoint(0, CRail::Curve, false, 0.0f);
    rail.AddPoint(100, CRail::Curve, false, 300.0f);
    rail.AddPoint(50, CRail::Turn, false, 0.5f);      // overwrites the entry at 100
    rail.AddPoint(100, CRail::Pitch, false, 4.0f);
    rail.AddPoint(100, CRail::PitchTransition, false, 9.0f);  // same position: overwrites
    rail.AddPoint(200, CRail::OffsetX, false, 1.0f);  // bound-rail kinds are ignored
    rail.AddPoint(200, CRail::Extend, false, 0.0f);

    ASSERT_EQ(rail.GetCurves().GetCount(), 2);
    EXPECT_EQ(rail.GetCurves()[1].position, 100);
    EXPECT_EQ(rail.GetCurves()[1].value, 0.5f);
    EXPECT_TRUE(rail.GetCurves()[1].turn);
    ASSERT_EQ(rail.GetPitches().GetCount(), 1);
    EXPECT_EQ(rail.GetPitches()[0].value, 4.0f);
    EXPECT_TRUE(rail.GetPitches()[0].transition);
}

TEST(FreeRail, TransitionOnAnEmptyListIsStraight)
{
    CFreeRail rail{hkvMat4()};
    rail.AddPoint(0, CRail::CurveTransition, false, 7.0f);
    rail.AddPoint(0, CRail::PitchTransition, false, 7.0f);
    EXPECT_EQ(rail.GetCurves()[0].value, 0.0f);
    EXPECT_FALSE(rail.GetCurves()[0].turn);
    EXPECT_EQ(rail.GetPitches()[0].value, 0.0f);
}

TEST(FreeRail, BuildWithoutCurvesLeavesTheRailAsItWas)
{
    CFreeRail rail{hkvMat4()};
    rail.Build(0, 100);
    EXPECT_EQ(rail.GetPointCount(), 0);
    hkvVec3 unused;
    EXPECT_FALSE(rail.GetPoint(int32_t{0}, unused));
}

// Mended: a reversed range would size the points negatively and write point 0
// into an empty array.
TEST(FreeRail, ReversedBuildRangeLeavesTheRailUnbuilt)
{
    CFreeRail rail{hkvMat4()};
    AddStraight(rail, 0, 100);
    rail.Build(80, 20);

    EXPECT_EQ(rail.GetPointCount(), 0);
    hkvVec3 point;
    hkvMat4 frame;
    EXPECT_FALSE(rail.GetPoint(int32_t{50}, point));
    EXPECT_FALSE(rail.GetPoint(50.5, point));
    EXPECT_FALSE(rail.GetFrame(50, 1, frame));
    EXPECT_EQ(rail.GetCurves()[0].position, 0);  // nothing clamped
    EXPECT_EQ(rail.GetCurves()[1].position, 100);
}

// A position from a file far beyond any real line must not allocate points
// by the gigabyte: such a range builds nothing, one just inside the limit does.
TEST(FreeRail, RangeLongerThanTheLimitLeavesTheRailUnbuilt)
{
    CFreeRail rail{hkvMat4()};
    AddStraight(rail, 0, 2000000000);
    rail.Build(0, 2000000000);
    EXPECT_EQ(rail.GetPointCount(), 0);

    CFreeRail longest{hkvMat4()};
    AddStraight(longest, 0, static_cast<int32_t>(CRail::kMaxPointCount - 1));
    longest.Build(0, static_cast<int32_t>(CRail::kMaxPointCount - 1));
    EXPECT_EQ(longest.GetPointCount(), CRail::kMaxPointCount);
}

// A grade entry far beyond the curves (a bad position in a file) changes no
// point past the last one: the heights stop there instead of summing grades
// over two billion metres. 10 per mille over 100 m: 1.0 m at the last point.
TEST(FreeRail, GradeEntryFarBeyondTheLastPointEndsTheHeightsThere)
{
    CFreeRail rail{hkvMat4()};
    rail.AddPoint(0, CRail::Curve, false, 0.0f);
    rail.AddPoint(100, CRail::Curve, false, 0.0f);
    rail.AddPoint(0, CRail::Pitch, false, 10.0f);
    rail.AddPoint(2000000000, CRail::Pitch, false, 10.0f);
    rail.Build(0, 2000000000);
    ASSERT_EQ(rail.GetPointCount(), 101);
    EXPECT_NEAR(PointAt(rail, 50).z, 0.5f, 1e-5f);
    EXPECT_NEAR(PointAt(rail, 100).z, 1.0f, 1e-5f);
}

// Mended: 0.5 / R above 1 has no asin, and the NaN would spread to every later point.
TEST(FreeRail, RadiusBelowHalfAMetreCountsAsStraight)
{
    for (float radius : {0.3f, -0.2f, 0.4999f})
    {
        SCOPED_TRACE(radius);
        CFreeRail rail{hkvMat4()};
        rail.AddPoint(0, CRail::Curve, false, radius);
        rail.AddPoint(100, CRail::Curve, false, radius);
        rail.Build(0, 100);
        ExpectNear(PointAt(rail, 100), {0, 100, 0}, 1e-4f);
    }
}

}  // namespace
