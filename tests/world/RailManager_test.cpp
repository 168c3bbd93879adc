/*
 * Checks how the manager finds, builds, clears and measures between its rails. Rails are added by
 * name, receive their control points, and must go through BuildAll before SignedDistance can read
 * points from them. The manager is a single shared instance, so the fixture empties it before and
 * after each test.
 */
#include "world/RailManager.h"

#include "WorldTestSupport.h"

namespace {

using worldtest::AddStraight;
using worldtest::ExpectNear;
using worldtest::PointAt;

class RailManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { manager.Clear(); }
    void TearDown() override { manager.Clear(); }

    RailManager& manager = RailManager::Instance();
};

TEST_F(RailManagerTest, FindPrefersFreeRailsAndComparesExactly)
{
    // The bound rail is added first on purpose: finding the free one shows that the kind of rail
    // decides, not the order of adding. Among free rails of one name the first added wins.
    CBindRail* bound = manager.AddBindRail("Main", nullptr);
    CFreeRail* free = manager.AddFreeRail("Main", hkvMat4());
    CFreeRail* second = manager.AddFreeRail("Main", hkvMat4());
    CBindRail* side = manager.AddBindRail("Side", free);

    EXPECT_EQ(manager.Find("Main"), free);
    EXPECT_NE(manager.Find("Main"), second);
    EXPECT_NE(manager.Find("Main"), bound);
    EXPECT_EQ(manager.Find("Side"), side);
    EXPECT_EQ(side->GetBase(), free);
    EXPECT_EQ(manager.Find("main"), nullptr);
    EXPECT_EQ(manager.Find("Nowhere"), nullptr);
}

TEST_F(RailManagerTest, ClearEmptiesBothLists)
{
    manager.AddFreeRail("A", hkvMat4());
    manager.AddBindRail("B", nullptr);
    manager.Clear();
    manager.Init();
    EXPECT_EQ(manager.GetFreeRails().GetCount(), 0);
    EXPECT_EQ(manager.GetBindRails().GetCount(), 0);
    EXPECT_EQ(manager.Find("A"), nullptr);
}

// The bound rail and its points come before the base's control points; the
// free rail is still built first.
TEST_F(RailManagerTest, BuildAllBuildsFreeRailsBeforeBoundRails)
{
    // The base's origin at x = 10 plus the side offset of 3 gives x = 13. Building the side rail
    // before its base would leave it no points to be offset from.
    CFreeRail* base = manager.AddFreeRail("Base", worldtest::Translation({10, 0, 0}));
    CBindRail* side = manager.AddBindRail("Side", base);
    side->AddPoint(0, CRail::OffsetX, false, 3.0f);
    side->AddPoint(100, CRail::Extend, false, 0.0f);
    AddStraight(*base, 0, 100);
    manager.BuildAll(0, 100);
    ExpectNear(PointAt(*side, 50), {13, 50, 0}, 1e-5f);
}

// A runs along +Y, so left is -X. The size is the straight distance between the two points and the
// side supplies the sign: 3 m aside and 4 m ahead give sqrt(9 + 16) = 5, or -5 on the left. A
// point straight ahead counts as positive.
TEST_F(RailManagerTest, SignedDistanceIsNegativeOnTheLeft)
{
    CFreeRail* a = manager.AddFreeRail("A", hkvMat4());
    AddStraight(*a, 0, 100);
    struct Row
    {
        const char* what;
        float offsetX;    // m, side rail's offset from A
        int32_t aheadBy;  // m, positionB - positionA
        float expected;   // m
    } rows[] = {
        {"3 m right", 3.0f, 0, 3.0f},
        {"3 m left", -3.0f, 0, -3.0f},
        {"3 m right, 4 m ahead", 3.0f, 4, 5.0f},
        {"3 m left, 4 m ahead", -3.0f, 4, -5.0f},
        {"on the line ahead", 0.0f, 4, 4.0f},
        // Mended: B on A gave 0 / 0 in the side test.
        {"on the same point", 0.0f, 0, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Nothing is cleared between rows, so rails named B pile up; the returned pointer is used
        // because the name no longer picks out one rail.
        CBindRail* b = manager.AddBindRail("B", a);
        b->AddPoint(0, CRail::OffsetX, false, row.offsetX);
        b->AddPoint(100, CRail::Extend, false, 0.0f);
        manager.BuildAll(0, 100);
        float out = 99.0f;
        ASSERT_TRUE(manager.SignedDistance(a, 50, b, 50 + row.aheadBy, out));
        EXPECT_NEAR(out, row.expected, 1e-5f);
    }
}

TEST_F(RailManagerTest, SignedDistanceFailsWithoutTouchingOut)
{
    CFreeRail* a = manager.AddFreeRail("A", hkvMat4());
    CFreeRail* b = manager.AddFreeRail("B", hkvMat4());
    AddStraight(*a, 0, 100);
    AddStraight(*b, 0, 100);
    manager.BuildAll(0, 100);
    // Both rails cover 0 to 100. Position 100 on A fails although that point exists, because the
    // direction of A needs point 101 as well. Two positions on one rail are refused even when both
    // exist.
    struct Row
    {
        const char* what;
        const CRail* railA;
        int32_t positionA;
        const CRail* railB;
        int32_t positionB;
    } rows[] = {
        {"same rail", a, 10, a, 20},
        {"A has no point after positionA", a, 100, b, 20},
        {"A has no point at positionA", a, -1, b, 20},
        {"B has no point at positionB", a, 10, b, 101},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        float out = 99.0f;
        EXPECT_FALSE(manager.SignedDistance(row.railA, row.positionA, row.railB, row.positionB, out));
        // The preset 99 must survive, so a caller may keep an earlier value when the call returns
        // false.
        EXPECT_EQ(out, 99.0f);
    }
}

}  // namespace
