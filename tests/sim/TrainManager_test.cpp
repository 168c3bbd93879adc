// The registry: the 1.5 x visibility range, show and hide, and placement
// by the timetable of trains out of range.
#include "SimFixture.h"

class TrainManagerTest : public SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        track = AddTrack(20000);
        AddStation(track, 600, 1, 100, 200);
        AddStation(track, 2600, 1, 300, 330);
        AddStation(track, 4600, 1, 500, 530);
    }

    CCamera* Camera() { return SceneManager::Instance().GetCamera(); }

    CTrack* track = nullptr;
};

TEST_F(TrainManagerTest, RangeIsOneAndAHalfTimesTheVisibility)
{
    struct Case
    {
        float cameraY;  // the train's front stands at (0, 600, 0)
        bool active;
    } cases[] = {{0.0f, true}, {-0.1f, false}, {1200.0f, true}, {1200.5f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cameraY);
        CTrain* train = AddTrain(track);
        train->InitAtTime(150);
        Camera()->SetPosition(hkvVec3(0.0f, c.cameraY, 0.0f));
        AdvanceClock(150);
        Trains().Update(0.1f);
        EXPECT_EQ(train->IsActive(), c.active);
        EXPECT_EQ(train->GetCar(0)->IsVisible(), c.active);  // shown in the first frame
        SetUp();  // a fresh reset and track for the next row
    }
}

TEST_F(TrainManagerTest, OutOfRangeTheTimetablePlacesTheTrain)
{
    CTrain* train = AddTrain(track);
    AdvanceClock(150);
    train->InitAtTime(150);
    Camera()->SetPosition(hkvVec3(0.0f, 10000.0f, 0.0f));
    Trains().Update(0.1f);
    ASSERT_FALSE(train->IsActive());
    ASSERT_FALSE(train->GetCar(0)->IsVisible());

    // Halfway between the departure at 200 and the arrival at 300.
    AdvanceClock(100);
    Trains().Update(0.1f);
    EXPECT_EQ(train->GetPosition(), 1600.0);
    EXPECT_FALSE(train->IsActive());

    // Back in range: placed again by the timetable, running at 80 km/h
    // (no limit; 22.2^2 / 2000 x 3.6 = 0.89 is below 0.6 x 3).
    Camera()->SetPosition(hkvVec3(0.0f, 1600.0f, 0.0f));
    Trains().Update(0.1f);
    EXPECT_TRUE(train->IsActive());
    EXPECT_TRUE(train->GetCar(0)->IsVisible());
    EXPECT_EQ(train->GetRunState()->state, CTrain::Running);
    EXPECT_EQ(train->GetRunState()->stopIndex, 1);
    EXPECT_EQ(train->GetSpeed(), 80.0f);
}

TEST_F(TrainManagerTest, OffTheTimetableATrainStaysHiddenInRange)
{
    CTrain* early = AddTrain(track);
    CTrain* late = AddTrain(track, 1, -1000);  // its last departure was long ago
    early->InitAtTime(50);
    late->InitAtTime(50);
    Camera()->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        Trains().Update(0.1f);
    for (CTrain* train : {early, late})
    {
        EXPECT_FALSE(train->IsActive());
        EXPECT_FALSE(train->GetCar(0)->IsVisible());
    }
    EXPECT_EQ(early->GetRunState()->state, CTrain::Waiting);
    EXPECT_EQ(late->GetRunState()->state, CTrain::Finished);
}

TEST_F(TrainManagerTest, ThePlayersTrainIsLeftToTheCamera)
{
    CTrain* player = AddTrain(track);
    CTrain* other = AddTrain(track);
    Trains().SetPlayerTrain(player);
    player->StartAtStop(1);
    Trains().ForEachOtherTrain(150);
    EXPECT_EQ(player->GetPosition(), 2600.0);  // untouched
    EXPECT_EQ(other->GetPosition(), 600.0);
    Camera()->SetPosition(hkvVec3(0.0f, 2600.0f, 0.0f));
    Trains().Update(0.1f);
    EXPECT_FALSE(player->GetCar(0)->IsVisible());
    EXPECT_TRUE(player->IsActive());
}

TEST_F(TrainManagerTest, ClearAndInit)
{
    Trains().Clear();
    Trains().Clear();
    EXPECT_EQ(Trains().GetTrainCount(), 0);
    CTrain* train = Trains().CreateTrain("A");
    EXPECT_STREQ(train->GetName().GetBuffer(), "A");
    Trains().SetPlayerTrain(train);
    Trains().Clear();
    Trains().Init();
    EXPECT_EQ(Trains().GetPlayerTrain(), nullptr);
}
