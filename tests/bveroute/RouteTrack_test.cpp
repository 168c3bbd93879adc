// The Track commands: their messages, the side rails and their switch
// events, stations and stops, and the events with their positions and values.
#include "RouteTestSupport.h"

#include "world/BindRail.h"
#include "world/FreeRail.h"
#include "world/RailManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace routetest;

namespace {

// Resets the managers around each test. The rails and the log are reached through process-wide
// instances, so a test that loads several routes needs a further FreshWorld for each.
class RouteTrack : public testing::Test
{
protected:
    FreshWorld world;
};

// Keeps the parser's own order, so a comparison with the result also checks the order in which
// events are stored.
std::vector<int> EventPositions(const CBveRouteParser& parser, CTrack::EEventType type)
{
    std::vector<int> out;
    for (const CTrack::STrackEvent& e : parser.GetEvents(type))
        out.push_back(e.position);
    return out;
}

TEST_F(RouteTrack, EachCommandReportsItsOwnMessage)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Track.Foo 1\n", {"1|Invalid track function."}},
        {"Track.Accuracy 2\nTrack.Section 0;1\nTrack.Beacon 1\nTrack.Marker a.bmp\nTrack.PreTrain 1\n", {}},
        {"Track.Rail 0;1\nTrack.RailStart 16;1\n", {"1|Track.Rail Invalid rail index.", "2|Track.Rail Invalid rail index."}},
        {"Track.Rail 1;1;0;256\n", {"1|Track.Rail Invalid structure index."}},
        {"Track.RailEnd 16\n", {"1|Track.RailEnd Invalid rail index."}},
        {"Track.RailType 16;0\nTrack.RailType 0;256\n",
         {"1|Track.RailType Invalid rail index.", "2|Track.RailType Invalid structure index."}},
        {"Track.FreeObj 16;0\nTrack.FreeObj -2;0\nTrack.FreeObj -1;65536\n",
         {"1|Track.FreeObj Invalid rail index.", "2|Track.FreeObj Invalid rail index.",
          "3|Track.FreeObj Invalid structure index."}},
        {"Track.Form 1;X;0;3\nTrack.Form 1;16;0;3\nTrack.Form 16;L;0;3\n",
         {"1|Track.Form Invalid rail index.", "2|Track.Form Invalid rail index.", "3|Track.Form Invalid rail index."}},
        {"Track.Form 1;L;0;3\n", {}},
        {"Track.Form 1;L;300;3\nTrack.Form 1;R;0;256\nTrack.Form 1;2;-1;-1\n",
         {"1|Track.Form Invalid roof structure index.", "2|Track.Form Invalid form structure index.",
          "3|Track.Form Invalid form structure index.", "3|Track.Form Invalid roof structure index."}},
        {"Track.Pole 16;0;0;25;0\n", {"1|Track.Pole Invalid rail index."}},
        {"Track.Pole 0;16;2;;256\n",
         {"1|Track.Pole Invalid pole type.", "1|Track.Pole Invalid pole direction.",
          "1|Track.Pole Invalid pole interval.", "1|Track.Pole Invalid structure index."}},
        {"Track.PoleEnd 16\nTrack.WallEnd -1\nTrack.DikeEnd 16\n",
         {"1|Track.PoleEnd Invalid rail index.", "2|Track.WallEnd Invalid rail index.",
          "3|Track.DikeEnd Invalid rail index."}},
        {"Track.Wall 16;0;0\nTrack.Wall 0;0;256\nTrack.Dike 16;0;0\nTrack.Dike 0;0;-1\n",
         {"1|Track.Wall Invalid rail index.", "2|Track.Wall Invalid structure index.",
          "3|Track.Dike Invalid rail index.", "4|Track.Dike Invalid structure index."}},
        {"Track.Ground 256\n", {"1|Track.Ground Invalid structure index."}},
        {"Track.Crack 0;0;0\nTrack.Crack 16;1;0\nTrack.Crack 0;1;256\n",
         {"1|Track.Crack Invalid rail index.", "2|Track.Crack Invalid rail index.",
          "3|Track.Crack Invalid structure index."}},
        {"Track.Back 256\n", {"1|Track.Back Invalid structure index."}},
        {"Track.Announce\nTrack.Doppler ;1;2\n",
         {"1|Track.Announce Invalid sound filename.", "2|Track.Doppler Invalid sound filename."}},
        {"Track.Stop 1;5;5\nTrack.Sta A\n", {}},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        FreshWorld fresh;
        const auto route = LoadRoute(text);
        EXPECT_EQ(RouteMessages(kRoutePath), expected);
    }
}

TEST_F(RouteTrack, ASideRailStartsAsANewSegmentAndRejoinsWithASwitch)
{
    const auto route = LoadRoute("100\nTrack.Rail 2;3.8\n200\nTrack.Rail 2;0\n");
    const CBveRouteParser::SSideRail& rail = route->parser->GetSideRail(2);
    ASSERT_EQ(rail.segments.GetCount(), 1);
    // Segments are named apart from the rail numbers of the route: the first segment of rail 2 is
    // called "1".
    EXPECT_STREQ(rail.segments[0]->GetName().GetBuffer(), "1");
    const Array<CBindRail::SOffsetPoint>& entries = rail.segments[0]->GetEntries();
    // Two commands give three points. The one at 175, a block before the change, repeats the old
    // offset, so the rail runs parallel up to there and moves from 3.8 to 0 within the last 25 m.
    ASSERT_EQ(entries.GetCount(), 3);
    EXPECT_EQ(entries[0].position, 100);
    EXPECT_FLOAT_EQ(entries[0].x, 3.8f);
    EXPECT_EQ(entries[1].position, 175);
    EXPECT_FLOAT_EQ(entries[1].x, 3.8f);
    EXPECT_EQ(entries[2].position, 200);
    EXPECT_FLOAT_EQ(entries[2].x, 0.0f);
    EXPECT_TRUE(entries[2].smooth);
    // The rail reaches offset 0 at 200, and that is where the switch lies. Starting beside the
    // main rail at 100 adds none.
    EXPECT_EQ(EventPositions(*route->parser, CTrack::Switch), (std::vector<int>{200}));
}

TEST_F(RouteTrack, SwitchEventsMarkWhereARailLeavesOrJoins)
{
    // An event needs a move between offset 0 and another offset. It lies at the end that touches
    // the main rail: 200 - 25 = 175 when the rail leaves, 300 when it joins there. A RailEnd with
    // an offset counts as a move too, so the last case leaves at 300 - 25 = 275, and the fresh
    // start at 400 on offset 0 adds nothing.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"100\nTrack.Rail 1;0\n200\nTrack.Rail 1;3.8\n", {175}},  // leaves between 175 and 200
        {"100\nTrack.Rail 1;3.8\n200\nTrack.Rail 1;4.0\n", {}},   // moves beside the main rail
        {"100\nTrack.Rail 1;3.8\n200\nTrack.Rail 1;3.804;0.004\n", {}},  // too small a move
        {"100\nTrack.Rail 1;3.8\n100\nTrack.Rail 1;0\n", {}},     // same block: no event
        {"100\nTrack.Rail 1;3.8\n300\nTrack.RailEnd 1;0\n", {300}},
        {"100\nTrack.Rail 1;0\n300\nTrack.RailEnd 1;3.8\n400\nTrack.Rail 1;0\n", {275}},
    };
    for (const auto& [text, switches] : cases)
    {
        SCOPED_TRACE(text);
        FreshWorld fresh;
        const auto route = LoadRoute(text);
        EXPECT_EQ(EventPositions(*route->parser, CTrack::Switch), switches);
    }
}

TEST_F(RouteTrack, ARailThatEndsStartsAgainAsAnotherSegment)
{
    const auto route = LoadRoute("100\nTrack.Rail 3;4\n300\nTrack.RailEnd 3\n500\nTrack.Rail 3;-4\n");
    const CBveRouteParser::SSideRail& rail = route->parser->GetSideRail(3);
    ASSERT_EQ(rail.segments.GetCount(), 2);
    // The restart at 500 clears the flag that RailEnd had set.
    EXPECT_FALSE(rail.ended);
    // The first segment keeps its end at 300 and the second begins at 500, so there is no rail in
    // between; appending to the old segment would have bridged the gap.
    EXPECT_EQ(rail.segments[0]->GetEntries().Last().position, 300);
    EXPECT_EQ(rail.segments[1]->GetEntries()[0].position, 500);
    EXPECT_FLOAT_EQ(rail.segments[1]->GetEntries()[0].x, -4.0f);
}

TEST_F(RouteTrack, GeometryCommandsAddPointsAtTheBlock)
{
    // Both positions lie inside a block on purpose: 1010 must act at 1000 and 1060 at 1050.
    const auto route = LoadRoute("1010\nTrack.Curve 600;0.1\nTrack.Pitch 5\n1060\nTrack.Turn 0.01\nTrack.Height 2\n");
    // The main rail is registered under the name "0" and the ground under "-1". The cast is
    // unchecked and relies on the main rail being a CFreeRail.
    CFreeRail* main = static_cast<CFreeRail*>(RailManager::Instance().Find("0"));
    ASSERT_NE(main, nullptr);
    const Array<CFreeRail::SCurvePoint>& curves = main->GetCurves();
    // Index 0 holds a point that exists before the commands, so the two commands here are found at
    // 1 and 2. The pitches and the ground entries below begin in the same way.
    ASSERT_EQ(curves.GetCount(), 3);
    EXPECT_EQ(curves[1].position, 1000);
    EXPECT_FLOAT_EQ(curves[1].value, 600.0f);
    EXPECT_EQ(curves[2].position, 1050);
    // Track.Turn shares the list with the curves, and this flag tells its value apart from a curve
    // radius.
    EXPECT_TRUE(curves[2].turn);
    ASSERT_EQ(main->GetPitches().GetCount(), 2);
    EXPECT_FLOAT_EQ(main->GetPitches()[1].value, 5.0f);
    CBindRail* ground = static_cast<CBindRail*>(RailManager::Instance().Find("-1"));
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->GetEntries().GetCount(), 2);
    EXPECT_EQ(ground->GetEntries()[1].position, 1050);
    // The rail is the reference, so a height of 2 m above the ground puts the ground at -2.
    EXPECT_FLOAT_EQ(ground->GetEntries()[1].y, -2.0f);
}

TEST_F(RouteTrack, StationsTakeTheirTimesAndStopsTheirDistances)
{
    struct SCase
    {
        const char* route;
        int arrival, departure, doors;  // s, s, side
    };
    // A missing time is derived from the other one with a stop of 30 s: arrival 36000 gives
    // departure 36030, departure 36000 gives arrival 35970. The result does not go below 0, so a
    // departure at 10 s gives arrival 0. With both missing they are 0 and 30. "P" in either case
    // in place of the arrival stands for -1, and then a missing departure is -1 too. Surplus
    // arguments are ignored.
    const SCase cases[] = {
        {"Track.Sta A;P;10.3000;;1\n", -1, 37800, 1},
        {"Track.Sta B;;;;-1\n", 0, 30, -1},
        {"Track.Sta C;10.0000\n", 36000, 36030, 0},
        {"Track.Sta D;;10.0000\n", 35970, 36000, 0},
        {"Track.Sta E;;0.0010\n", 0, 10, 0},
        {"Track.Sta F;p;;\n", -1, -1, 0},
        {"Track.Sta G;8.00;8.0030;0;1;extra\n", 28800, 28830, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.route);
        FreshWorld fresh;
        // The stop keeps the station through the finish, which drops stations without one.
        const auto route = LoadRoute(std::string(c.route) + "Track.Stop\n");
        ASSERT_EQ(route->parser->GetStations().GetCount(), 1);
        const CTrack::SStation& s = route->parser->GetStations()[0];
        EXPECT_EQ(s.arrival, c.arrival);
        EXPECT_EQ(s.departure, c.departure);
        EXPECT_EQ(s.doors, c.doors);
        EXPECT_EQ(s.stopPosition, 0);
    }
}

TEST_F(RouteTrack, AStopBelongsToTheLastStationAtOrAfterItsBlock)
{
    struct SCase
    {
        const char* route;
        int stop, range1, range2;  // m
    };
    // The station at 1010 counts from its block at 1000, so a stop at 1005 still belongs to it.
    // The stop keeps its exact position, and range1 becomes the distance from the block when that
    // exceeds the given value: 1130 - 1000 = 130 against 5. In the third case the first stop
    // leaves 100, and the second gets 1200 - 100 = 1100. In each case range2 is the larger of the
    // two given distances, 8 from 5;8 and 9 from 9;3.
    const SCase cases[] = {
        {"1010\nTrack.Sta A;10\n1130\nTrack.Stop 1;5;8\n", 1130, 130, 8},
        {"1010\nTrack.Sta A;10\n1005\nTrack.Stop 1;5;8\n", 1005, 5, 8},
        // The second stop compares with the distance the first one stored.
        {"1000\nTrack.Sta A;10\n1100\nTrack.Stop\n1200\nTrack.Stop 0;9;3\n", 1200, 1100, 9},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.route);
        FreshWorld fresh;
        const auto route = LoadRoute(c.route);
        ASSERT_EQ(route->parser->GetStations().GetCount(), 1);
        const CTrack::SStation& s = route->parser->GetStations()[0];
        EXPECT_EQ(s.stopPosition, c.stop);
        EXPECT_EQ(s.range1, c.range1);
        EXPECT_EQ(s.range2, c.range2);
    }
    // A stop before the station's block leaves it without one, so the finish drops it.
    FreshWorld fresh;
    // 990 lies before the block at 1000, unlike the 1005 above.
    const auto early = LoadRoute("1010\nTrack.Sta A;10\n990\nTrack.Stop 1;5;8\n");
    EXPECT_EQ(early->parser->GetStations().GetCount(), 0);
    // RouteMessages filters out the finish's note about missing stations, so the empty list means
    // that the early stop itself is not reported.
    EXPECT_EQ(RouteMessages(kRoutePath), std::vector<std::string>{});
}

TEST_F(RouteTrack, EventsCarryTheirPositionsAndValues)
{
    // The background and the sound must exist in the package for their events to carry loaded
    // files. They go into different folders, railway/object for the picture and railway/sound for
    // the announcement.
    const auto route = LoadRoute(
        "Texture.Background(2) sky.bmp\n"
        "Train.Run(1).Set 3\nTrain.Flange(1).Set 4\n"
        "1010\nTrack.Brightness 128\nTrack.Fog 100;500;300;0;0\nTrack.Limit 60\nTrack.Pattern 0;45\n"
        "Track.Back 2\nTrack.Back 3\nTrack.RailType 0;1\nTrack.RailType 3;1\nTrack.Announce bell.wav\n",
        {{"railway/object/sky.bmp", SolidBmp(10, 20, 30)}, {"railway/sound/bell.wav", ShortWav()}});
    const CBveRouteParser& p = *route->parser;
    ASSERT_EQ(p.GetEvents(CTrack::Brightness).GetCount(), 1);
    // Brightness keeps the exact position 1010, whereas the fog below is moved to its block at
    // 1000.
    EXPECT_EQ(p.GetEvents(CTrack::Brightness)[0].position, 1010);
    // The value is scaled to 0..1: 128 / 255 = 0.502.
    EXPECT_NEAR(p.GetEvents(CTrack::Brightness)[0].value2, 0.502f, 0.001f);
    ASSERT_EQ(p.GetEvents(CTrack::Fog).GetCount(), 1);
    EXPECT_EQ(p.GetEvents(CTrack::Fog)[0].position, 1000);
    // Made unsigned before shifting: the top byte is FF, so a signed value would be negative and
    // the shift would drag its sign into the upper bits.
    const uint32_t colour = static_cast<uint32_t>(p.GetEvents(CTrack::Fog)[0].value);
    // The first colour number, 300, is cut to its low byte, 300 - 256 = 44, and is not limited to
    // 255. The next check shows that nothing spills over into the neighbouring byte.
    EXPECT_EQ(colour & 0xFFu, 44u);
    EXPECT_EQ(colour >> 8, 0xFF0000u);
    EXPECT_FLOAT_EQ(p.GetEvents(CTrack::Fog)[0].value2, 100.0f);
    // Track.Limit acts at the block and Track.Pattern at the exact position, so one list holds
    // 1000 with 60 and then 1010 with 45.
    EXPECT_EQ(EventPositions(p, CTrack::Limit), (std::vector<int>{1000, 1010}));
    EXPECT_EQ(p.GetEvents(CTrack::Limit)[0].value, 60);
    EXPECT_EQ(p.GetEvents(CTrack::Limit)[1].value, 45);
    ASSERT_EQ(p.GetEvents(CTrack::Sky).GetCount(), 2);
    EXPECT_EQ(p.GetEvents(CTrack::Sky)[0].value, 0);   // the one texture in the cache
    EXPECT_EQ(p.GetEvents(CTrack::Sky)[1].value, -1);  // background 3 was never loaded
    // Only the main rail's rail type picks the train's run and flange sounds.
    ASSERT_EQ(p.GetEvents(CTrack::RunSound).GetCount(), 1);
    // The sound is looked up through the rail type: type 1 was given run sound 3 and flange sound
    // 4 by the Train lines.
    EXPECT_EQ(p.GetEvents(CTrack::RunSound)[0].value, 3);
    ASSERT_EQ(p.GetEvents(CTrack::FlangeSound).GetCount(), 1);
    EXPECT_EQ(p.GetEvents(CTrack::FlangeSound)[0].value, 4);
    ASSERT_EQ(p.GetEvents(CTrack::Announce).GetCount(), 1);
    EXPECT_EQ(p.GetEvents(CTrack::Announce)[0].position, 1010);
}

TEST_F(RouteTrack, ARefusedRailTypeKeepsTheSoundsOfTheOneBefore)
{
    const auto route = LoadRoute("Train.Run(2).Set 5\nTrack.RailType 0;2\n100\nTrack.RailType 0;999\n");
    const Array<CTrack::STrackEvent>& run = route->parser->GetEvents(CTrack::RunSound);
    // The refused type 999 still adds an event at its place, so the count is 2. That event repeats
    // sound 5 from type 2 and does not fall back to the default sound.
    ASSERT_EQ(run.GetCount(), 2);
    EXPECT_EQ(run[1].value, 5);
}

}  // namespace
