// The sample BVE route package of the bundle loads without a single message
// and builds its whole world: rails, structures, sounds, the track with its
// three stations and the player's train.
#include "RouteTestSupport.h"

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"
#include "world/TrackManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace routetest;

namespace {

const std::string kZip = std::string(RAILUX_BUNDLE_DIR) + "/Data/Vision/Samples/Engine/Railux1.2/Maps/sample_bve.zip";

class SamplePackage : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kZip))
            GTEST_SKIP() << "the bundle's sample package is not built";
        ASSERT_TRUE(Vision::File.AddFileSystem("map_package", kZip.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":map_package/"));
    }
    void TearDown() override
    {
        Vision::File.RemoveSearchPath(":map_package/");
        Vision::File.RemoveFileSystem("map_package");
    }

    FreshWorld world;
};

TEST_F(SamplePackage, LoadsWithAnEmptyLogAndBuildsItsWorld)
{
    CBveRouteParser parser;
    ASSERT_TRUE(parser.Load("railway\\route\\Sample.csv"));
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{});

    CTrack* track = TrackManager::Instance().Find("Main");
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->GetStationCount(), 3);
    EXPECT_STREQ(track->GetStation(0)->name.GetBuffer(), "Eastfield");
    EXPECT_STREQ(track->GetStation(2)->name.GetBuffer(), "Westhaven");
    EXPECT_EQ(track->GetSpan(0).from, 160);  // the first stop (660) less 500 m
    EXPECT_EQ(track->GetSpan(0).to, 6160);   // the last stop (5660) and 500 m
    EXPECT_GT(track->GetEventCount(CTrack::Switch), 0);
    EXPECT_EQ(TrainManager::Instance().GetPlayerTrain(), parser.GetTrain());
    // The train folder: two motor and two trailer cars, one stop per station,
    // and its run and flange sounds (group 1 and 2, index 0).
    CTrain* train = parser.GetTrain();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->GetCarCount(), 4);
    EXPECT_EQ(train->GetStopCount(), 3);
    EXPECT_NE(train->GetSound(1, 0), nullptr);
    EXPECT_NE(train->GetSound(2, 0), nullptr);

    // The passing loop is one segment that leaves and rejoins the main rail.
    EXPECT_EQ(parser.GetSideRail(1).segments.GetCount(), 1);
    EXPECT_EQ(parser.GetEvents(CTrack::Switch).GetCount(), 2);

    SceneManager& scene = SceneManager::Instance();
    int instances = 0;
    for (int i = 0; i < scene.GetObjectCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GT(scene.GetObject(i)->GetMeshCount(), 0);
        instances += scene.GetObject(i)->GetInstanceCount();
    }
    EXPECT_GT(instances, 500);
    int sources = 0;
    for (int i = 0; i < scene.GetSoundCount(); ++i)
        if (CSoundInstance* first = scene.GetSound(i)->GetFirstInstance())
            sources += first->GetSourceCount();
    EXPECT_EQ(sources, 1);  // the level crossing bell
    EXPECT_EQ(scene.GetSkyTexture(), parser.GetEvents(CTrack::Sky)[0].value);
}

}  // namespace
