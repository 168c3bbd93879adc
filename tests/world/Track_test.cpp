/*
 * Checks tracks, which string pieces of rails together, and the manager that finds tracks by name.
 * A distance along the track selects a span, the span turns it into a rail position, and the rail
 * supplies the point. Events and stations live beside the spans: events are kept in sorted lists,
 * one per type, and looked up by distance.
 */
#include "world/Track.h"
#include "world/TrackManager.h"

#include "WorldTestSupport.h"

namespace {

using worldtest::AddStraight;
using worldtest::ExpectNear;

// Rail A runs from (0, 0, 0) to (0, 100, 0) over positions 0..100; rail B
// from (100, 0, 0) to (100, 50, 0) over 0..50. The track runs A backwards
// (100 to 0), then B forwards (0 to 50).
class TrackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddStraight(railA, 0, 100);
        railA.Build(0, 100);
        AddStraight(railB, 0, 50);
        railB.Build(0, 50);
        track.AddSpan(&railA, 100, 0);
        track.AddSpan(&railB, 0, 50);
    }

    // The track is given the addresses of these rails and reads them on later lookups. Members are
    // destroyed in reverse order, so declaring the rails first keeps them alive longer than the
    // track.
    CFreeRail railA{hkvMat4()};
    CFreeRail railB{worldtest::Translation({100, 0, 0})};
    CTrack track;
};

TEST_F(TrackTest, SpansChainTrackDistances)
{
    // A span's length is the size of its rail range whatever its direction: 100 down to 0 adds 100
    // m, and the next span starts where that one ends.
    ASSERT_EQ(track.GetSpanCount(), 2);
    EXPECT_EQ(track.GetSpan(0).trackStart, 0);
    EXPECT_EQ(track.GetSpan(0).trackEnd, 100);
    EXPECT_EQ(track.GetSpan(1).trackStart, 100);
    EXPECT_EQ(track.GetSpan(1).trackEnd, 150);
}

TEST_F(TrackTest, PositionRunsBackwardsThenForwards)
{
    // On A the rail position is 100 - distance, so 30.5 gives 69.5; on B it is distance - 100. The
    // shared boundary 100.0 belongs to the later span, and the end of the last span belongs to
    // none.
    struct Row
    {
        double distance;  // m
        bool found;
        hkvVec3 expected;
    } rows[] = {
        {30.5, true, {0, 69.5f, 0}},     // rail A at 69.5
        {99.5, true, {0, 0.5f, 0}},      // rail A at 0.5
        {100.0, true, {100, 0, 0}},      // rail B at 0
        {120.0, true, {100, 20, 0}},     // rail B at 20
        {149.9, true, {100, 49.9f, 0}},  // rail B at 49.9, which needs B's point 50
        {150.0, false, {}},              // the total length
        {1e12, false, {}},
        // A backward span misses its first whole point: A at 100.0 needs a point 101.
        {0.0, false, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.distance);
        hkvVec3 out;
        EXPECT_EQ(track.GetPosition(row.distance, out), row.found);
        if (row.found)
            ExpectNear(out, row.expected, 1e-4f);
    }
}

TEST(Track, PositionFailsOnAnEmptyTrackAndOnASpanWithoutRail)
{
    CTrack track;
    hkvVec3 out;
    EXPECT_FALSE(track.GetPosition(0.5, out));
    // A span without a rail still takes up track length: 0.5 falls inside its 0..10, yet there is
    // no rail to ask for a point.
    track.AddSpan(nullptr, 0, 10);
    EXPECT_FALSE(track.GetPosition(0.5, out));
}

TEST(Track, EventsStayInPositionOrder)
{
    CTrack track;
    // Added out of order, so the list has to sort them itself.
    for (int32_t position : {500, 200, 800})
        track.AddEvent(CTrack::Limit, {position, position / 10, 0.0f});
    ASSERT_EQ(track.GetEventCount(CTrack::Limit), 3);
    const int32_t order[] = {200, 500, 800};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(track.GetEvent(CTrack::Limit, i)->position, order[i]);

    // FindEvent gives the index of the last event at or before the distance: 650 lies between 500
    // and 800 and yields 1. Before the first event there is none, hence -1; past the last one that
    // event stays in force.
    struct Row
    {
        int32_t distance;
        int expected;
    } rows[] = {{199, -1}, {200, 0}, {650, 1}, {800, 2}, {10000, 2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.distance);
        EXPECT_EQ(track.FindEvent(row.distance, CTrack::Limit), row.expected);
    }
    EXPECT_EQ(track.FindEvent(500, CTrack::Sky), -1);  // another list, empty
}

TEST(Track, EventsOfEqualPositionKeepTheirOrder)
{
    CTrack track;
    track.AddEvent(CTrack::Sky, {300, 1, 0.0f});
    track.AddEvent(CTrack::Sky, {300, 2, 0.0f});
    // Of two events at the same position the later added one is found.
    EXPECT_EQ(track.FindEvent(300, CTrack::Sky), 1);
    // Re-sorting after an earlier event keeps equal positions in their order.
    track.AddEvent(CTrack::Sky, {300, 3, 0.0f});
    track.AddEvent(CTrack::Sky, {100, 4, 0.0f});
    // The event at 100 moves to the front while 1, 2, 3 keep the order they were added in. A sort
    // that is not stable could change which event at 300 takes effect.
    const int32_t values[] = {4, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(track.GetEvent(CTrack::Sky, i)->value, values[i]);
}

TEST(Track, GetEventClampsPastTheEnd)
{
    CTrack track;
    EXPECT_EQ(track.GetEvent(CTrack::Fog, 0), nullptr);  // empty list
    track.AddEvent(CTrack::Fog, {10, 0x00ff00ff, 250.0f});
    track.AddEvent(CTrack::Fog, {20, 0x0000ffff, 300.0f});
    // Clamping works at the upper end alone: a negative index gives null, while 99 gives the last
    // event.
    EXPECT_EQ(track.GetEvent(CTrack::Fog, -1), nullptr);
    ASSERT_NE(track.GetEvent(CTrack::Fog, 99), nullptr);
    EXPECT_EQ(track.GetEvent(CTrack::Fog, 99)->position, 20);
    EXPECT_EQ(track.GetEvent(CTrack::Fog, 1)->value2, 300.0f);
    // Unknown list types hold nothing.
    track.AddEvent(static_cast<CTrack::EEventType>(8), {5, 0, 0.0f});
    // Types just outside both ends of the valid range must be rejected before they are used to
    // pick a list.
    EXPECT_EQ(track.GetEvent(8, 0), nullptr);
    EXPECT_EQ(track.GetEvent(-1, 0), nullptr);
    EXPECT_EQ(track.FindEvent(100, 8), -1);
}

TEST(Track, StationsAndClear)
{
    CTrack track;
    track.SetName("Main");
    track.AddStation({"First", 120, 10, 20, -1, 3600, 3630});
    track.AddStation({"Second", 900, 10, 20, 1, 3700, 3730});
    ASSERT_EQ(track.GetStationCount(), 2);
    EXPECT_TRUE(track.GetStation(1)->name == String("Second"));
    EXPECT_EQ(track.GetStation(0)->doors, -1);
    EXPECT_EQ(track.GetStation(0)->departure, 3630);
    // Unlike events, stations are not clamped: an index past the end gives null, so a caller can
    // tell that no further stop exists.
    EXPECT_EQ(track.GetStation(2), nullptr);
    EXPECT_EQ(track.GetStation(-1), nullptr);

    track.AddSpan(nullptr, 0, 10);
    track.AddEvent(CTrack::Switch, {5, 0, 0.0f});
    track.Clear();
    EXPECT_EQ(track.GetStationCount(), 0);
    EXPECT_EQ(track.GetSpanCount(), 0);
    EXPECT_EQ(track.GetEventCount(CTrack::Switch), 0);
    // Clear drops the contents but keeps the name, so the track can be refilled under it.
    EXPECT_TRUE(track.GetName() == String("Main"));
}

TEST(TrackManager, FindReturnsTheFirstExactName)
{
    TrackManager& manager = TrackManager::Instance();
    // The instance is shared by the whole test program, so tracks left by other tests have to go
    // first.
    manager.Clear();
    CTrack* first = manager.AddTrack("Main");
    CTrack* second = manager.AddTrack("Main");
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.Find("Main"), first);
    EXPECT_EQ(manager.Find("main"), nullptr);
    manager.Clear();
    manager.Init();
    EXPECT_EQ(manager.GetTrackCount(), 0);
    EXPECT_EQ(manager.Find("Main"), nullptr);
}

}  // namespace
