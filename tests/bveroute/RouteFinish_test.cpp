// The finish of a route load: which stations count, the built range, the
// track "Main" with its stations and events, the sky and the player's train;
// and the routes whose finish stops early.
#include "RouteTestSupport.h"

#include "sim/TrainManager.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"
#include "world/TrackManager.h"

#include <gtest/gtest.h>

using namespace routetest;

namespace {

// Loads short route texts and checks what the end of the load leaves in the track, train, rail and
// scene managers. Those are shared by the whole process, so each test holds a FreshWorld, and the
// table tests make another one for each row. In these routes the track starts 500 m before the
// lowest station it keeps: a station at 1000 has track position 500, while the rails and the span
// keep the positions of the route.
class RouteFinish : public testing::Test
{
protected:
    FreshWorld world;
};

// The index must be below GetEventCount for that type, since the pointer is followed unchecked;
// callers test the count first or loop up to it.
const CTrack::STrackEvent& Event(CTrack* track, int type, int index)
{
    return *track->GetEvent(type, index);
}

// Of the four stations two remain: B is marked P, so it is only passed, and Lost has no
// Track.Stop.
TEST_F(RouteFinish, TheTrackTakesTheStoppedStationsRelativeToTheFirst)
{
    const auto route = LoadRoute(
        "Train.Folder t\n"
        "1000\nTrack.Sta A;10.00;10.0030;;1\nTrack.Stop 1;5;5\nTrack.Limit 80\n"
        "2000\nTrack.Sta B;P;10.30\nTrack.Stop\n"
        "2500\nTrack.Sta Lost;10.40\n"
        "3000\nTrack.Sta C;11.00\nTrack.Stop\n");
    CTrack* track = TrackManager::Instance().Find("Main");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(route->parser->GetTrack(), track);
    ASSERT_EQ(track->GetSpanCount(), 1);
    // 500 m are added at both ends: 1000 - 500 and 3000 + 500, in route positions.
    EXPECT_EQ(track->GetSpan(0).from, 500);
    EXPECT_EQ(track->GetSpan(0).to, 3500);
    ASSERT_EQ(track->GetStationCount(), 2);
    EXPECT_STREQ(track->GetStation(0)->name.GetBuffer(), "A");
    // Times are seconds from the arrival at A: 10.0030 becomes 30 and 11.00 becomes 3600. C names
    // no departure and gets one 30 s after its arrival.
    EXPECT_EQ(track->GetStation(0)->arrival, 0);
    EXPECT_EQ(track->GetStation(0)->departure, 30);
    EXPECT_EQ(track->GetStation(0)->stopPosition, 500);
    EXPECT_EQ(track->GetStation(0)->doors, 1);
    EXPECT_STREQ(track->GetStation(1)->name.GetBuffer(), "C");
    EXPECT_EQ(track->GetStation(1)->arrival, 3600);
    EXPECT_EQ(track->GetStation(1)->departure, 3630);
    EXPECT_EQ(track->GetStation(1)->stopPosition, 2500);
    ASSERT_EQ(track->GetEventCount(CTrack::Limit), 1);
    EXPECT_EQ(Event(track, CTrack::Limit, 0).position, 500);
    ASSERT_EQ(track->GetEventCount(CTrack::Sky), 1);
    EXPECT_EQ(Event(track, CTrack::Sky, 0).position, 0);
    // A route without backgrounds still gets its Sky event at the start, with -1 for the texture;
    // where textures are declared the value is 0.
    EXPECT_EQ(Event(track, CTrack::Sky, 0).value, -1);
    EXPECT_EQ(TrainManager::Instance().GetPlayerTrain(), route->parser->GetTrain());
    EXPECT_NE(route->parser->GetTrain(), nullptr);
    EXPECT_EQ(RailManager::Instance().Find("0")->GetFirstPosition(), 500);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{});
}

// The stations to drop stand at the front, between kept ones, side by side (X3, X4) and at the
// end. The neighbours matter: a loop that removes an entry and then steps on would pass over X4.
TEST_F(RouteFinish, StationsWithoutAStopAreDroppedKeepingTheOrder)
{
    const auto route = LoadRoute("Train.Folder t\n"
                                 "Track.Sta X1;1\n1000\nTrack.Sta A;1\nTrack.Stop\nTrack.Sta X2;1\n"
                                 "1100\nTrack.Sta B;1\nTrack.Stop\nTrack.Sta X3;1\nTrack.Sta X4;1\n"
                                 "1200\nTrack.Sta C;1\nTrack.Stop\nTrack.Sta X5;1\n");
    std::vector<std::string> names;
    for (const CTrack::SStation& station : route->parser->GetStations())
        names.push_back(station.name.GetBuffer());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    CTrack* track = TrackManager::Instance().Find("Main");
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->GetStationCount(), 3);
    EXPECT_STREQ(track->GetStation(2)->name.GetBuffer(), "C");
    // 1200 less the track start at 500.
    EXPECT_EQ(track->GetStation(2)->stopPosition, 700);
}

TEST_F(RouteFinish, RoutesWithoutAStationOrATrainBuildNoTrack)
{
    // The number before each text is that of the route's last line, as these checks run after all
    // lines are read. The last row has neither a usable station nor a train but gives just the
    // station message, so that check comes first and ends the finish.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Train.Folder t\n", {"1|Not found any stations."}},
        {"Train.Folder t\n1000\nTrack.Sta A;10\n", {"3|Not found any stations."}},
        // A station that is only passed gives the track nothing to stop at.
        {"Train.Folder t\n1000\nTrack.Sta A;P;10\nTrack.Stop\n2000\nTrack.Sta B;p\nTrack.Stop\n",
         {"7|Not found any stations."}},
        {"1000\nTrack.Sta A;10\nTrack.Stop\n", {"3|Not found train."}},
        {"1000\nTrack.Sta A;P\nTrack.Stop\n", {"3|Not found any stations."}},
    };
    for (const auto& [text, messages] : cases)
    {
        SCOPED_TRACE(text);
        FreshWorld fresh;
        const auto route = LoadRoute(text);
        EXPECT_TRUE(route->loaded);
        std::vector<std::string> all;
        // Cuts off the file name, leaving "line|text" to compare with the table.
        for (const std::string& m : LoggedMessages())
            all.push_back(m.substr(m.find('|') + 1));
        EXPECT_EQ(all, messages);
        EXPECT_EQ(TrackManager::Instance().GetTrackCount(), 0);
        EXPECT_EQ(TrainManager::Instance().GetPlayerTrain(), nullptr);
        EXPECT_EQ(RailManager::Instance().Find("0")->GetPointCount(), 0);  // never built
    }
}

// The range comes from the lowest and highest station position, not from the first and last in the
// file: 1000 - 500 to 3000 + 500. The stations themselves stay in file order, so their stop
// positions run from 2500 down to 500.
TEST_F(RouteFinish, StationsInDecreasingOrderStillSpanTheBuiltRange)
{
    const auto route = LoadRoute(
        "Train.Folder t\n3000\nTrack.Sta A;10.00\nTrack.Stop\n1000\nTrack.Sta B;11.00\nTrack.Stop\n");
    CTrack* track = TrackManager::Instance().Find("Main");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetSpan(0).from, 500);
    EXPECT_EQ(track->GetSpan(0).to, 3500);
    ASSERT_EQ(track->GetStationCount(), 2);
    // The timetable's origin stays the first station of the file.
    EXPECT_EQ(track->GetStation(0)->stopPosition, 2500);
    EXPECT_EQ(track->GetStation(0)->arrival, 0);
    EXPECT_EQ(track->GetStation(1)->stopPosition, 500);
    EXPECT_EQ(track->GetStation(1)->arrival, 3600);
    hkvVec3 end;
    // The rail must really reach the far end, which belongs to the first station read.
    EXPECT_TRUE(RailManager::Instance().Find("0")->GetPoint(3500, end));
}


TEST_F(RouteFinish, EventsReadBackwardsReachTheTrackInPositionOrder)
{
    // Limits at 2000, 1000, 1000 and 1500 (values 1..4), read in that order,
    // and a station at 1000 so the track starts at 500: the track lists them
    // ascending, the two at 1000 in file order.
    std::string route = "Train.Folder t\n1000\nTrack.Sta A;10\nTrack.Stop\n"
                        "2000\nTrack.Limit 1\n1000\nTrack.Limit 2\nTrack.Limit 3\n1500\nTrack.Limit 4\n";
    // Many more running backwards, all beyond the stop: 40,000 m down to 2,025 m, value 9.
    for (int at = 40000; at > 2000; at -= 25)
        route += std::to_string(at) + ",Track.Limit 9\n";
    const auto loaded = LoadRoute(route);
    CTrack* track = TrackManager::Instance().Find("Main");
    ASSERT_NE(track, nullptr);
    // The loop adds 1520 limits, from 40,000 down to 2,025, to the 4 written out. They count
    // although the span ends at 1500: events beyond it are kept.
    ASSERT_EQ(track->GetEventCount(CTrack::Limit), 4 + (40000 - 2000) / 25);
    // Position and value, each position 500 less than in the route. The pair at 500 must keep 2
    // before 3, so a sort that reorders equal positions fails here.
    const int expected[][2] = {{500, 2}, {500, 3}, {1000, 4}, {1500, 1}, {1525, 9}};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Event(track, CTrack::Limit, i).position, expected[i][0]);
        EXPECT_EQ(Event(track, CTrack::Limit, i).value, expected[i][1]);
    }
    for (int i = 1; i < track->GetEventCount(CTrack::Limit); ++i)
        ASSERT_LE(Event(track, CTrack::Limit, i - 1).position, Event(track, CTrack::Limit, i).position);
}
// Positions are again relative to the start at 500, so a background at 200 lands at -300. One at
// or before 0 serves as the first sky; otherwise an event with texture 0 is added at 0, as in the
// last row, where the first background comes at 200.
TEST_F(RouteFinish, ABackgroundBeforeTheStartKeepsTheSky)
{
    struct SCase
    {
        const char* body;             // before the station at 1000 (track from 500)
        std::vector<int> positions;   // m, Sky events of the track
        std::vector<int> values;      // their texture indices
        // The texture in force at track position 0. In the fourth row -300 sets 1 and -100 sets 0,
        // so the sky is 0 and the change at 300 is still to come.
        int sky;                      // the scene's sky texture
    };
    const SCase cases[] = {
        {"", {0}, {0}, 0},
        {"200\nTrack.Back 1\n", {-300}, {1}, 1},
        {"500\nTrack.Back 1\n", {0}, {1}, 1},
        {"200\nTrack.Back 1\n400\nTrack.Back 0\n800\nTrack.Back 1\n", {-300, -100, 300}, {1, 0, 1}, 0},
        {"700\nTrack.Back 1\n", {0, 200}, {0, 1}, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.body);
        FreshWorld fresh;
        const auto route = LoadRoute(std::string("Texture.Background(0) a.bmp\nTexture.Background(1) b.bmp\n"
                                                 "Train.Folder t\n") +
                                         c.body + "1000\nTrack.Sta A;10\nTrack.Stop\n",
                                     {{"railway/object/a.bmp", SolidBmp(1, 2, 3)},
                                      {"railway/object/b.bmp", SolidBmp(4, 5, 6)}});
        CTrack* track = TrackManager::Instance().Find("Main");
        ASSERT_NE(track, nullptr);
        std::vector<int> positions;
        std::vector<int> values;
        for (int i = 0; i < track->GetEventCount(CTrack::Sky); ++i)
        {
            positions.push_back(Event(track, CTrack::Sky, i).position);
            values.push_back(Event(track, CTrack::Sky, i).value);
        }
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(SceneManager::Instance().GetSkyTexture(), c.sky);
    }
}

// Naming the same folder again does not reuse the first train: each line makes its own, and the
// player gets the last.
TEST_F(RouteFinish, ASecondTrainFolderMakesASecondTrainForThePlayer)
{
    const auto route = LoadRoute("Train.Folder t\nTrain.Folder t\n1000\nTrack.Sta A;10\nTrack.Stop\n");
    ASSERT_EQ(TrainManager::Instance().GetTrainCount(), 2);
    EXPECT_EQ(TrainManager::Instance().GetPlayerTrain(), TrainManager::Instance().GetTrain(1));
}

TEST_F(RouteFinish, DopplerSoundsBecomeSourcesBesideTheMainRail)
{
    // The sound is read before the station that fixes the start of the rails, so its place in the
    // world can be worked out only at the finish.
    const auto route = LoadRoute("Train.Folder t\n1010\nTrack.Doppler hum.wav;3;1\n1000\nTrack.Sta A;10\nTrack.Stop\n",
                                 {{"railway/sound/hum.wav", ShortWav()}});
    SceneManager& scene = SceneManager::Instance();
    ASSERT_EQ(scene.GetSoundCount(), 1);
    CSoundInstance* instance = scene.GetSound(0)->GetFirstInstance();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->GetSourceCount(), 1);
    const CSoundInstance::SSource* source = instance->GetSource(0);
    // The values 3 and 1 of the command are the offsets across and above the rail; along it the
    // source lies at 1010 - 500 = 510.
    EXPECT_NEAR(source->x, 3.0f, 1e-4f);
    EXPECT_NEAR(source->y, 510.0f, 1e-3f);  // the built rails start at 500
    EXPECT_NEAR(source->z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(source->radius, 100.0f);
    // The finish empties the parser's list once the sources exist.
    EXPECT_EQ(route->parser->GetDopplerSounds().GetCount(), 0);
}

}  // namespace
