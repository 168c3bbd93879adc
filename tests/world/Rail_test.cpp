/*
 * Checks the read side of a rail: points at whole positions, points between them, and frames, on a
 * built rail and on an unbuilt one. The fixture starts its rail at 10 instead of 0, so mixing up a
 * position with an index into the points shows at once.
 */
#include "world/Rail.h"

#include "WorldTestSupport.h"

namespace {

using worldtest::AddStraight;
using worldtest::ExpectNear;

// A straight rail built from 10 to 20: point p at (0, p - 10, 0).
class RailGetterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddStraight(rail, 10, 20);
        rail.Build(10, 20);
    }

    CFreeRail rail{hkvMat4()};
};

TEST_F(RailGetterTest, WholePositionsExistFromFirstToLast)
{
    struct Row
    {
        int32_t position;
        // The extreme values guard the range check: taking the first position, 10, from INT32_MIN
        // does not fit in 32 bits.
        bool found;
    } rows[] = {{9, false}, {10, true}, {15, true}, {20, true}, {21, false}, {INT32_MIN, false}, {INT32_MAX, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.position);
        hkvVec3 out(-1, -1, -1);
        EXPECT_EQ(rail.GetPoint(row.position, out), row.found);
        if (row.found)
            ExpectNear(out, {0, static_cast<float>(row.position - 10), 0}, 1e-5f);
    }
}

TEST_F(RailGetterTest, FractionalPositionsNeedTheNextPoint)
{
    // A double selects the interpolating overload, which blends two neighbours: 19.25 lies a
    // quarter of the way from point 9 to point 10, so y = 9.25. Hence 20.0 fails here though the
    // whole position 20 succeeds. 1e30 fits no int32_t, so the range has to be tested before any
    // conversion.
    struct Row
    {
        double position;
        bool found;
        float y;  // m, expected when found
    } rows[] = {
        {10.5, true, 0.5f},   // halfway between points 0 and 1
        {19.25, true, 9.25f},
        {20.0, false, 0},     // the last point, even as a whole number
        {20.5, false, 0},
        {9.5, false, 0},
        {1e30, false, 0},
        {-1e30, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.position);
        hkvVec3 out;
        EXPECT_EQ(rail.GetPoint(row.position, out), row.found);
        if (row.found)
            ExpectNear(out, {0, row.y, 0}, 1e-5f);
    }
}

TEST_F(RailGetterTest, FrameNeedsBothEndsInsideThePoints)
{
    // The frame sits at position and looks towards position + length, and both must lie in 10..20.
    // From 12 with length -2 the end is 10, which is allowed; from 11 it is 9, which is not.
    struct Row
    {
        const char* what;
        int32_t position;
        int32_t length;
        bool found;
    } rows[] = {
        {"first metre", 10, 1, true},
        {"whole rail", 10, 10, true},
        {"last point", 20, 1, false},
        // Mended: the start was not checked, so this read before point 0.
        {"before the first point", 9, 1, false},
        {"far before", 0, 15, false},
        {"looking backwards past the start", 11, -2, false},
        {"looking backwards", 12, -2, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        hkvMat4 frame;
        EXPECT_EQ(rail.GetFrame(row.position, row.length, frame), row.found);
        if (row.found)
            ExpectNear(frame.getTranslation(), {0, static_cast<float>(row.position - 10), 0}, 1e-5f);
    }
    hkvMat4 frame;
    ASSERT_TRUE(rail.GetFrame(10, 1, frame));
    ExpectNear(frame.getAxis(0), {1, 0, 0}, 1e-6f);
    ExpectNear(frame.getAxis(1), {0, 1, 0}, 1e-6f);
    ExpectNear(frame.getAxis(2), {0, 0, 1}, 1e-6f);
}

TEST(Rail, UnbuiltRailHasNoPoints)
{
    CFreeRail rail{hkvMat4()};
    hkvVec3 point;
    hkvMat4 frame;
    EXPECT_FALSE(rail.GetPoint(int32_t{0}, point));
    EXPECT_FALSE(rail.GetPoint(0.0, point));
    EXPECT_FALSE(rail.GetFrame(0, 0, frame));
    // An unbuilt rail reports the range 0..0, so these two getters alone cannot tell it from a
    // rail with a single point at 0.
    EXPECT_EQ(rail.GetFirstPosition(), 0);
    EXPECT_EQ(rail.GetLastPosition(), 0);
}

}  // namespace
