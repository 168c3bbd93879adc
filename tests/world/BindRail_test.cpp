#include "world/BindRail.h"

#include "WorldTestSupport.h"

namespace {

using worldtest::AddStraight;
using worldtest::ExpectNear;
using worldtest::PointAt;

// A straight level base along +Y from 0 to 100 (point p at (0, p, 0)).
class BindRailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddStraight(base, 0, 100);
        base.Build(0, 100);
    }

    CFreeRail base{hkvMat4()};
};

TEST_F(BindRailTest, ConstantOffsetsFollowTheBase)
{
    struct Row
    {
        const char* what;
        float x, y;  // m
    } rows[] = {
        {"2 m left", -2.0f, 0.0f},
        {"3 m right and 1 m up", 3.0f, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CBindRail rail(&base);
        rail.AddPoint(0, CRail::OffsetX, false, row.x);
        rail.AddPoint(0, CRail::OffsetY, false, row.y);
        rail.AddPoint(100, CRail::Extend, false, 0.0f);
        rail.Build(0, 100);
        ASSERT_EQ(rail.GetPointCount(), 101);
        for (int32_t p : {0, 37, 99})
        {
            SCOPED_TRACE(p);
            ExpectNear(PointAt(rail, p), {row.x, static_cast<float>(p), row.y}, 1e-5f);
        }
        // Mended: the base's last point has no point after it; its last metre
        // gives the direction instead of the identity frame at the origin.
        ExpectNear(PointAt(rail, 100), {row.x, 100, row.y}, 1e-5f);
    }
}

TEST_F(BindRailTest, StraightSegmentInterpolatesTheOffsets)
{
    CBindRail rail(&base);
    rail.AddPoint(0, CRail::OffsetX, false, 0.0f);
    rail.AddPoint(40, CRail::OffsetX, false, 4.0f);
    rail.AddPoint(40, CRail::OffsetY, false, 2.0f);  // same position: overwrites, keeps x
    rail.AddPoint(100, CRail::Extend, false, 0.0f);
    rail.Build(0, 100);
    ExpectNear(PointAt(rail, 10), {1.0f, 10, 0.5f}, 1e-5f);
    ExpectNear(PointAt(rail, 40), {4.0f, 40, 2.0f}, 1e-5f);
    ExpectNear(PointAt(rail, 70), {4.0f, 70, 2.0f}, 1e-5f);
}

// Transitions from x = 0 at 0 to x = 4 at 40 on the straight base. With P0 =
// (0, 0, 0), P1 = (4, 40, 0) and the chord c = sqrt(1616) = 40.19950:
// - ends along +Y: tangents (0, c, 0); at t = 0.25 (h01 = 0.15625, h10 =
//   0.140625, h11 = -0.046875) y = 6.25 + 0.09375 c = 10.01870, where a
//   tangent of the 40 m span would give 10.0; at t = 0.5 the point is (2, 20).
// - a smooth end entry bends towards Q = (0, c^2 / 80, 0) = (0, 20.2, 0) on
//   the start tangent, D1 = (4, 19.8, 0) / 20.2; at t = 0.5 x = 2 - 0.125 c
//   D1.x = 1.004963 and y = 20 + 0.125 c (1 - D1.y) = 20.099504.
// - offsets that differ by 0.01 m or less stay straight even when smooth.
TEST_F(BindRailTest, TransitionSegments)
{
    struct Row
    {
        const char* what;
        bool startSmooth, endSmooth;
        float endX;          // m, offset at 40
        int32_t buildTo;     // m; 40 ends the cubic at the last entry
        int32_t probe;       // m
        hkvVec3 expected;
    } rows[] = {
        {"cubic into a straight segment", true, false, 4.0f, 100, 10, {0.625f, 10.01870f, 0}},
        {"cubic midpoint", true, false, 4.0f, 100, 20, {2.0f, 20.0f, 0}},
        {"cubic ending at the last entry", true, false, 4.0f, 40, 10, {0.625f, 10.01870f, 0}},
        {"smooth end entry", true, true, 4.0f, 100, 20, {1.004963f, 20.099504f, 0}},
        {"after the smooth end: no change, straight", true, true, 4.0f, 100, 70, {4.0f, 70.0f, 0}},
        {"one centimetre is straight", true, true, 0.01f, 40, 20, {0.005f, 20.0f, 0}},
        {"not smooth: straight", false, true, 4.0f, 40, 10, {1.0f, 10.0f, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CBindRail rail(&base);
        rail.AddPoint(0, CRail::OffsetX, row.startSmooth, 0.0f);
        rail.AddPoint(40, CRail::OffsetX, row.endSmooth, row.endX);
        rail.AddPoint(100, CRail::Extend, row.endSmooth, 0.0f);
        rail.Build(0, row.buildTo);
        ExpectNear(PointAt(rail, row.probe), row.expected, 1e-4f);
    }
}

TEST_F(BindRailTest, CubicLeavesAlongTheBaseAndArrivesAlongTheNextSegment)
{
    CBindRail rail(&base);
    rail.AddPoint(0, CRail::OffsetX, true, 0.0f);
    rail.AddPoint(40, CRail::OffsetX, false, 4.0f);
    rail.AddPoint(100, CRail::Extend, false, 0.0f);
    rail.Build(0, 100);
    const hkvVec3 leaving = (PointAt(rail, 1) - PointAt(rail, 0)).getNormalized();
    const hkvVec3 arriving = (PointAt(rail, 40) - PointAt(rail, 39)).getNormalized();
    EXPECT_LT(leaving.x, 0.01f);
    EXPECT_LT(arriving.x, 0.01f);
}

TEST_F(BindRailTest, ExtendAddsOnlyBeyondTheLastEntry)
{
    CBindRail rail(&base);
    rail.AddPoint(10, CRail::Extend, false, 0.0f);  // empty list: nothing
    EXPECT_EQ(rail.GetEntries().GetCount(), 0);
    rail.AddPoint(10, CRail::OffsetX, false, 1.5f);
    rail.AddPoint(10, CRail::Extend, false, 0.0f);  // at the last position: nothing
    rail.AddPoint(5, CRail::Extend, false, 0.0f);   // before it: nothing
    rail.AddPoint(10, CRail::Curve, false, 300.0f); // free-rail kinds are ignored
    ASSERT_EQ(rail.GetEntries().GetCount(), 1);
    rail.AddPoint(30, CRail::Extend, true, 0.0f);
    ASSERT_EQ(rail.GetEntries().GetCount(), 2);
    EXPECT_EQ(rail.GetEntries()[1].position, 30);
    EXPECT_EQ(rail.GetEntries()[1].x, 1.5f);
    EXPECT_TRUE(rail.GetEntries()[1].smooth);
}

// The offset at the build start is the first entry's, wherever that entry was.
TEST_F(BindRailTest, ClampedFirstEntryKeepsItsOffsets)
{
    CBindRail rail(&base);
    rail.AddPoint(0, CRail::OffsetX, false, 1.0f);
    rail.AddPoint(60, CRail::OffsetX, false, 7.0f);
    rail.Build(30, 60);
    EXPECT_EQ(rail.GetFirstPosition(), 30);
    EXPECT_EQ(rail.GetEntries()[0].position, 30);
    ExpectNear(PointAt(rail, 30), {1.0f, 30, 0}, 1e-5f);
    ExpectNear(PointAt(rail, 45), {4.0f, 45, 0}, 1e-5f);
}

TEST_F(BindRailTest, ReversedBuildRangeLeavesTheRailUnbuilt)
{
    CBindRail rail(&base);
    rail.AddPoint(0, CRail::OffsetX, false, 1.0f);
    rail.AddPoint(100, CRail::Extend, false, 0.0f);
    rail.Build(60, 10);
    EXPECT_EQ(rail.GetPointCount(), 0);
    hkvVec3 unused;
    EXPECT_FALSE(rail.GetPoint(30.0, unused));
}

// Base: a constant radius of 300 m to the right, with h = asin(1 / 600) the
// base point 50 is 600 sin(50 h) (sin 51h, cos 51h) = (4.239977, 49.761865)
// and the metre 50 to 51 heads 102 h right of +Y, so its right-hand side is
// (cos 102h, -sin 102h). Two metres to the left: (2.268807, 50.100230).
TEST(BindRail, FollowsACurvedBase)
{
    CFreeRail curved{hkvMat4()};
    curved.AddPoint(0, CRail::Curve, false, 300.0f);
    curved.AddPoint(100, CRail::Curve, false, 300.0f);
    curved.Build(0, 100);
    CBindRail rail(&curved);
    rail.AddPoint(0, CRail::OffsetX, false, -2.0f);
    rail.AddPoint(100, CRail::Extend, false, 0.0f);
    rail.Build(0, 100);
    ExpectNear(PointAt(curved, 50), {4.239977f, 49.761865f, 0}, 1e-3f);
    ExpectNear(PointAt(rail, 50), {2.268807f, 50.100230f, 0}, 1e-3f);
    EXPECT_NEAR((PointAt(rail, 50) - PointAt(curved, 50)).getLength(), 2.0f, 1e-4f);
}

TEST(BindRail, BaseWithoutPointsTakesTheIdentityFrame)
{
    CBindRail rail(nullptr);
    rail.AddPoint(0, CRail::OffsetX, false, 2.0f);
    rail.AddPoint(0, CRail::OffsetY, false, 1.0f);
    rail.AddPoint(10, CRail::Extend, false, 0.0f);
    rail.Build(0, 10);
    ExpectNear(PointAt(rail, 5), {2.0f, 0, 1.0f}, 0.0f);
}

}  // namespace
