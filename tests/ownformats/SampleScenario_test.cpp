// The sample map package as the build zips it, loaded the way the menu and
// the loading dialog load it: file roots on the built bundle, the game's
// reset, the zip mounted as "map_package", its list, then its scenario with
// its train. Nothing may be reported, and the world must be the one the
// package's files describe.
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"

#include "OwnFormatsTest.h"
#include "WorldProbe.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

const char kEngineData[] = ":havok_sdk/Data/Vision/Samples/Engine/Railux1.2";
const char kPackage[] = RAILUX_BUNDLE_DIR "/Data/Vision/Samples/Engine/Railux1.2/Maps/valley_line.zip";

// The test's own folder serves as the writable root.
class SampleScenarioTest : public OwnFormatsTest
{
protected:
    void SetUp() override
    {
        OwnFormatsTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kPackage)) << kPackage;
        ASSERT_TRUE(Vision::File.SetupRoots(RAILUX_BUNDLE_DIR, folder.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(kEngineData));
        GameController::Instance().Reset();
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", kPackage));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    }

    // The stations of a track as "name@stop position".
    static std::vector<std::string> Stations(CTrack* track)
    {
        std::vector<std::string> all;
        for (int i = 0; i < track->GetStationCount(); ++i)
            all.push_back(std::string(track->GetStation(i)->name.GetBuffer()) + "@" +
                          std::to_string(track->GetStation(i)->stopPosition));
        return all;
    }

    // The list, then the scenario with the list's train, as the menu picks them.
    bool LoadFirstScenario()
    {
        if (!list.LoadList() || list.GetScenarioCount() < 1 || list.GetTrainCount() < 1)
            return false;
        CMoxScenarioParser reader;
        return reader.Load(list.GetScenario(0)->file.GetBuffer(), list.GetTrain(0)->file.GetBuffer());
    }

    CMoxMapInfoParser list;  // the menu's list of the package
};

TEST_F(SampleScenarioTest, ListOffersOneScenarioAndOneTrainWithLocalisedNames)
{
    struct SCase
    {
        int language;
        const char* scenario;
        const char* train;
    };
    const SCase cases[] = {
        {0, "Valley Line: morning local", "Valley EMU (3 cars)"},
        {1, "\xEA\xB3\x84\xEA\xB3\xA1\xEC\x84\xA0: \xEC\x95\x84\xEC\xB9\xA8 \xEC\x99\x84\xED\x96\x89",
         "\xEA\xB3\x84\xEA\xB3\xA1 \xEC\xA0\x84\xEB\x8F\x99\xEC\xB0\xA8 (3\xEB\x9F\x89)"},
        {2, "Talbahn: Morgenzug", "Tal-Triebzug (3 Wagen)"},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.language);
        GameController::Instance().GetSettings()->language = row.language;
        // Each menu session starts from the reset's tables.
        GUIManager::Instance().LoadLanguage();
        ASSERT_TRUE(list.LoadList());
        EXPECT_TRUE(list.HasScenarios());
        ASSERT_EQ(list.GetScenarioCount(), 1);
        ASSERT_EQ(list.GetTrainCount(), 1);
        EXPECT_STREQ(list.GetScenario(0)->name.GetBuffer(), row.scenario);
        EXPECT_STREQ(list.GetScenario(0)->file.GetBuffer(), "scenario.txt");
        EXPECT_STREQ(list.GetTrain(0)->name.GetBuffer(), row.train);
        EXPECT_STREQ(list.GetTrain(0)->file.GetBuffer(), "train_emu.txt");
    }
    EXPECT_EQ(Logged(), Messages{});
}

TEST_F(SampleScenarioTest, ScenarioLoadsWithoutAMessage)
{
    EXPECT_TRUE(LoadFirstScenario());
    EXPECT_EQ(Logged(), Messages{});
}

TEST_F(SampleScenarioTest, RailsAndTracksRunTheWholeLine)
{
    ASSERT_TRUE(LoadFirstScenario());
    CRail* main = RailManager::Instance().Find("Main");
    CRail* down = RailManager::Instance().Find("Down");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(main->GetLastPosition(), 8000);
    EXPECT_EQ(down->GetLastPosition(), 8000);

    struct SCase
    {
        const char* track;
        CRail* rail;
        int from, to;  // m of the rail
        std::vector<std::string> stations;
    };
    const SCase cases[] = {
        {"Up", main, 0, 8000,
         {"Millbrook@500", "Stone Bridge@2800", "Hollow Creek@5300", "Valley End@7700"}},
        // The file gives rail positions; the track counts from rail 8000:
        // 8000 - 7610, 8000 - 5210, 8000 - 2710, 8000 - 410.
        {"Down", down, 8000, 0,
         {"Valley End@390", "Hollow Creek@2790", "Stone Bridge@5290", "Millbrook@7590"}},
    };
    ASSERT_EQ(TrackManager::Instance().GetTrackCount(), 2);
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.track);
        CTrack* track = TrackManager::Instance().Find(row.track);
        ASSERT_NE(track, nullptr);
        ASSERT_EQ(track->GetSpanCount(), 1);
        const CTrack::SRailSpan& span = track->GetSpan(0);
        EXPECT_EQ(span.rail, row.rail);
        EXPECT_EQ(span.from, row.from);
        EXPECT_EQ(span.to, row.to);
        EXPECT_EQ(span.trackEnd, 8000);
        EXPECT_EQ(Stations(track), row.stations);
        // The rail has its points from one end of the line to the other.
        hkvVec3 point;
        EXPECT_TRUE(track->GetPosition(0.5, point));
        EXPECT_TRUE(track->GetPosition(7999.5, point));
        EXPECT_FALSE(track->GetPosition(8000.0, point));
    }
}

TEST_F(SampleScenarioTest, ThreeTrainsWithThePlayersFirst)
{
    ASSERT_TRUE(LoadFirstScenario());
    struct SCase
    {
        const char* track;
        bool player;
        int firstDeparture;  // s of the day: the station's time and the train's offset
    };
    const SCase cases[] = {
        {"Up", true, 8 * 3600},               // 08:00:00
        {"Up", false, 8 * 3600 + 600},        // 08:00:00 and ten minutes
        {"Down", false, 8 * 3600 + 5 * 60 + 300},  // 08:05:00 and five minutes
    };
    const TrainManager& trains = TrainManager::Instance();
    ASSERT_EQ(trains.GetTrainCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const CTrain* train = trains.GetTrain(i);
        EXPECT_STREQ(train->GetName().GetBuffer(), "train_emu.txt");
        EXPECT_EQ(train->GetTrack(), TrackManager::Instance().Find(cases[i].track));
        EXPECT_EQ(trains.GetPlayerTrain() == train, cases[i].player);
        EXPECT_EQ(train->IsAI(), !cases[i].player);
        EXPECT_EQ(train->GetStopCount(), 4);
        ASSERT_NE(train->GetStop(0), nullptr);
        EXPECT_EQ(train->GetStop(0)->departure, cases[i].firstDeparture);
        EXPECT_EQ(train->GetCarCount(), 3);
    }
}

TEST_F(SampleScenarioTest, ThePlayersTrainHasItsFile)
{
    ASSERT_TRUE(LoadFirstScenario());
    const CTrain* train = TrainManager::Instance().GetPlayerTrain();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->GetPowerNotchCount(), 4);
    EXPECT_EQ(train->GetMaxBrakeNotch(), 8);
    EXPECT_FLOAT_EQ(train->GetMaxDeceleration(), 3.5f);
    EXPECT_FLOAT_EQ(AccelRow(*train, 3).v2, 80.0f);
    for (int i = 0; i < train->GetCarCount(); ++i)
    {
        SCOPED_TRACE(i);
        const CTrainCar* car = train->GetCar(i);
        EXPECT_FLOAT_EQ(car->GetLength(), 20.0f);
        EXPECT_FLOAT_EQ(car->GetFrontAxle(), 7.5f);
        EXPECT_FLOAT_EQ(car->GetRearAxle(), 7.5f);
        EXPECT_EQ(car->GetBodyCount(), 1);
    }
    // The view of the first car: x right, y forward, z up.
    EXPECT_FLOAT_EQ(train->GetCar(0)->GetDriverPosition().y, 9.2f);
    EXPECT_EQ(SoundSlot(*train, CTrain::Motor, 0), "\\sounds\\motor.wav+looped");
    EXPECT_EQ(SoundSlot(*train, CTrain::DoorRightOpen, 0), "\\sounds\\bell.wav");
    EXPECT_EQ(MotorCurve(*train, 0, 0).size(), 3u);
    EXPECT_EQ(MotorCurve(*train, 1, 0).size(), 2u);
}

}  // namespace
