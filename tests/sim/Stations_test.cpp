// Arrivals, dwell and departures, doors, timetable placement and limits.
#include "SimFixture.h"

// Checks how a train works through its timetable: arriving, dwelling, departing, finishing, being
// placed by time and announcing limits. Two ways lead into the run state. StartAtStop puts the
// train at a stop and Update then drives it from frame to frame, while InitAtTime works out
// position, speed and state from a time. An inactive train is placed from the engine clock, which
// AdvanceClock moves. Messages in the run state last one frame, so they have to be read straight
// after the Update that sets them.
class StationsTest : public SimTest
{
protected:
    // Stop 0 (no platform doors) at `start`, stop 1 at 1000 m with the
    // platform on the right, stop 2 at 3000 m. After StartAtStop(0) and one
    // frame the train stands at `start`, running to stop 1, braked.
    CTrain* StandingBefore(int start, int doors1 = 1)
    {
        track = AddTrack(10000);
        AddStation(track, start, 0, 100, 100);
        AddStation(track, 1000, doors1, 200, 230);
        AddStation(track, 3000, 1, 400, 430);
        CTrain* train = AddTrain(track);
        train->StartAtStop(0);
        // Stop 0 has no platform doors, so standing there completes it and this single frame
        // already makes stop 1 the target. With `start` close to 1000 m the train is then within
        // reach of stop 1 without having been driven.
        train->Update(0.1f);
        return train;
    }

    CTrack* track = nullptr;
};

TEST_F(StationsTest, ArrivalNeedsThePlatformDoorsInTheWindow)
{
    struct Case
    {
        const char* name;
        // Stop 1 is at 1000 m, so 996 is 4 m short and inside the window, while 994 is 6 m short
        // and outside it.
        int start;       // m
        bool rightSide;  // open the right (platform) doors, else the left
        bool arrived;
    } cases[] = {
        {"4 m short, platform side", 996, true, true},
        {"6 m short", 994, true, false},
        {"wrong side", 996, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrain* train = StandingBefore(c.start);
        ASSERT_EQ(train->GetRunState()->message, CTrain::Departed);
        ASSERT_EQ(train->GetRunState()->stopIndex, 1);
        if (c.rightSide)
            train->OpenRightDoors();
        else
            train->OpenLeftDoors();
        train->Update(0.1f);
        const CTrain::SRunState* run = train->GetRunState();
        EXPECT_EQ(run->message == CTrain::Arrived, c.arrived);
        EXPECT_EQ(run->state == CTrain::AtStation, c.arrived);
        if (c.arrived)
        {
            // The dwell is the timetable's 230 - 200 = 30 s.
            EXPECT_EQ(run->dwellLeft, 30.0f);
            train->Update(0.1f);
            EXPECT_EQ(run->message, CTrain::None);  // once
            EXPECT_FLOAT_EQ(run->dwellLeft, 29.9f);
        }
        Controller().ResetGame();
    }
}

TEST_F(StationsTest, ClosingTheDoorsDepartsOrFinishes)
{
    CTrain* train = StandingBefore(996);
    Trains().SetPlayerTrain(train);
    train->SetSound(CTrain::Lamp, 0, Sound());
    train->OpenRightDoors();
    train->Update(0.1f);
    train->CloseRightDoors();
    train->Update(0.1f);  // 0.1 s open, 0.1 s back
    // The pointer stays good for the rest of the test and shows the live state, even after
    // StartAtStop below.
    const CTrain::SRunState* run = train->GetRunState();
    EXPECT_EQ(run->message, CTrain::Departed);
    EXPECT_EQ(run->stopIndex, 2);
    EXPECT_EQ(run->state, CTrain::Running);
    EXPECT_TRUE(Played(train->GetSound(CTrain::Lamp, 0)));

    // At the last stop closing the doors finishes the timetable, without a message.
    train->StartAtStop(2);
    // The last stop has its platform on the right, so the train starts there with those doors open
    // and closing them is what ends the run.
    train->CloseRightDoors();
    train->Update(0.1f);
    EXPECT_EQ(run->state, CTrain::Finished);
    EXPECT_EQ(run->message, CTrain::None);
    EXPECT_TRUE(train->IsActive());  // the player's train stays
}

TEST_F(StationsTest, AStationWithoutPlatformDoorsIsCompletedByHalting)
{
    CTrain* train = StandingBefore(997, 0);
    const CTrain::SRunState* run = train->GetRunState();
    ASSERT_EQ(run->stopIndex, 1);
    // Each update completes one stop: the one inside StandingBefore did stop 0, and this one does
    // stop 1, from 3 m short and without any door being opened.
    train->Update(0.1f);
    EXPECT_EQ(run->stopIndex, 2);
    EXPECT_EQ(run->message, CTrain::Departed);  // no Arrived at such a station
}

TEST_F(StationsTest, InitAtTimeBetweenTwoStops)
{
    track = AddTrack(10000);
    AddStation(track, 1000, 1, 0, 100);
    AddStation(track, 3000, 1, 200, 230);
    AddEvent(track, CTrack::Limit, 0, 100);
    struct Case
    {
        int time;
        // The position is linear in time between departure and next arrival: at 150 it is 1000 +
        // 50/100 x 2000 = 2000, at 190 it is 1000 + 90/100 x 2000 = 2800.
        double position;
        // The limit is kept as long as stopping from it needs no more than 60% of the full brake,
        // 0.6 x 3 = 1.8 km/h/s. At 2800 m the limit of 100 would need about 6.9, so the speed is
        // cut to what 1.8 can stop in 200 m.
        float speed;
    } cases[] = {
        {150, 2000.0, 100.0f},  // 27.78^2 / 2000 x 3.6 = 1.39 <= 1.8: the limit
        // 200 m before the stop: sqrt(2 x 200 x 0.6 x 3 x 0.277778) x 3.6 = 50.9117
        {190, 2800.0, 50.9117f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        CTrain* train = AddTrain(track);
        train->InitAtTime(c.time);
        EXPECT_NEAR(train->GetPosition(), c.position, 1e-9);
        EXPECT_NEAR(train->GetSpeed(), c.speed, 1e-3f);
        EXPECT_EQ(train->GetRunState()->stopIndex, 1);
        EXPECT_EQ(train->GetRunState()->state, CTrain::Running);
        EXPECT_EQ(train->GetRunState()->limit, 100);
        EXPECT_EQ(train->GetRightDoorState(), CTrain::Closed);
    }
}

TEST_F(StationsTest, InitAtTimeOffTheTimetable)
{
    track = AddTrack(10000);
    AddStation(track, 1000, 1, 100, 110);
    AddStation(track, 3000, 1, 200, 230);
    struct Case
    {
        // One time before the first arrival, one just after the last departure at 230 and one
        // inside the first dwell from 100 to 110. Only the last leaves the train active.
        int time;
        int state;
    } cases[] = {{70, CTrain::Waiting}, {231, CTrain::Finished}, {105, CTrain::AtStation}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        CTrain* train = AddTrain(track);
        train->InitAtTime(c.time);
        EXPECT_EQ(train->GetRunState()->state, c.state);
        EXPECT_EQ(train->IsActive(), c.state == CTrain::AtStation);
    }
}

TEST_F(StationsTest, DoorsReversedWhileOpening)
{
    CTrain train("T");
    CSound* sound = Sound();
    train.SetSound(CTrain::DoorRightOpen, 0, sound);
    train.SetSound(CTrain::DoorRightClose, 0, sound);
    // Doors that were never reset count as open with a duration of 0, so without this there would
    // be no opening movement to reverse.
    train.ResetDoors();
    train.OpenRightDoors();
    train.UpdateDoors(2.0f);
    // The doors have been opening for 2 s and are not yet fully open. Closing goes back from that
    // point, so it takes the same 2 s: 2 - 1 = 1 is still closing, 1 - 1 = 0 is closed.
    train.CloseRightDoors();
    EXPECT_EQ(train.GetRightDoorState(), CTrain::Closing);
    EXPECT_FALSE(train.GetSound(CTrain::DoorRightOpen, 0)->IsPlaying());
    EXPECT_TRUE(train.GetSound(CTrain::DoorRightClose, 0)->IsPlaying());
    EXPECT_FLOAT_EQ(train.GetSound(CTrain::DoorRightClose, 0)->GetVolume(), 0.3f);
    train.UpdateDoors(1.0f);
    EXPECT_EQ(train.GetRightDoorState(), CTrain::Closing);
    train.UpdateDoors(1.0f);
    EXPECT_EQ(train.GetRightDoorState(), CTrain::Closed);
    EXPECT_EQ(train.GetRightDoorTime(), 0.0f);
}

TEST_F(StationsTest, ANewLimitIsAnnouncedOnce)
{
    track = AddTrack(10000);
    // Without platform doors the train departs as soon as it is updated, 5 m before the first new
    // limit.
    AddStation(track, 1045, 0, 100, 100);
    AddStation(track, 3000, 0, 400, 430);
    AddEvent(track, CTrack::Limit, 0, 80);
    AddEvent(track, CTrack::Limit, 1050, 60);
    // Repeats the limit already in force, so it must not be announced again; neither must the
    // clearing at 1080.
    AddEvent(track, CTrack::Limit, 1060, 60);
    AddEvent(track, CTrack::Limit, 1080, 0);  // clears the limit
    CTrain* train = AddTrain(track);
    Trains().SetPlayerTrain(train);
    train->SetSound(CTrain::Lamp, 0, Sound());
    train->StartAtStop(0);
    ASSERT_EQ(train->GetRunState()->limit, 80);
    // The brake has to come off first, or the train would never move and the loop below would not
    // end.
    train->ChangeBrakeNotch(-20);
    train->ChangePowerNotch(5);
    int changes = 0;
    int chimes = 0;
    int lastLimit = -1;
    while (train->GetPosition() < 1090.0)
    {
        train->Update(0.1f);
        if (train->GetRunState()->message == CTrain::LimitChanged)
            ++changes;
        // Played also stops the lamp sound, so a chime still sounding is not counted again in the
        // next frame.
        chimes += Played(train->GetSound(CTrain::Lamp, 0)) ? 1 : 0;
        lastLimit = train->GetRunState()->limit;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lastLimit, 0);
    // One chime for the departure and one for the limit of 60.
    EXPECT_EQ(chimes, 2);
}

TEST_F(StationsTest, AnInactiveTrainBeforeItsFirstArrivalIsPlacedBackwards)
{
    track = AddTrack(10000);
    AddStation(track, 1000, 1, 100, 110);
    AddStation(track, 3000, 1, 210, 230);
    CTrain* train = AddTrain(track);
    train->InitAtTime(0);
    ASSERT_FALSE(train->IsActive());
    AdvanceClock(85);  // f = (85 - 110) / (210 - 110) = -0.25
    // While inactive, the train takes its place from the engine clock and not from the 0.1 s
    // passed in.
    train->Update(0.1f);
    // The line is extended backwards from the first stop: 1000 - 0.25 x 2000 = 500. The fraction
    // is exact in binary, so the position can be compared for equality.
    EXPECT_EQ(train->GetPosition(), 500.0);
    EXPECT_EQ(train->GetRunState()->state, CTrain::Waiting);
    EXPECT_FALSE(train->GetCar(0)->IsVisible());
}

TEST_F(StationsTest, AnotherTrainThatFinishesLeavesTheLine)
{
    track = AddTrack(10000);
    AddStation(track, 1000, 1, 100, 110);
    AddStation(track, 3000, 0, 210, 230);
    CTrain* train = AddTrain(track);
    train->SetAI(true);
    // This is the last stop and has no platform doors, so the train finishes by standing there,
    // with no door to close.
    train->StartAtStop(1);
    // Shown on purpose, so that finding the car hidden afterwards proves that finishing did it.
    train->GetCar(0)->SetVisible(true);
    for (int i = 0; i < 100; ++i)
        train->Update(0.1f);
    EXPECT_EQ(train->GetRunState()->state, CTrain::Finished);
    EXPECT_FALSE(train->IsActive());
    EXPECT_FALSE(train->GetCar(0)->IsVisible());
    EXPECT_EQ(train->GetLeftDoorState(), CTrain::Closed);
    EXPECT_EQ(train->GetRightDoorState(), CTrain::Closed);
}

TEST_F(StationsTest, ComingBackIntoRangeOffTheTimetableStaysInactive)
{
    track = AddTrack(10000);
    AddStation(track, 1000, 1, 100, 110);
    AddStation(track, 3000, 1, 200, 210);
    CTrain* train = AddTrain(track);
    train->InitAtTime(105);
    train->SetActive(false);
    // Deactivating leaves the run state as it was, so it still claims a dwell that the clock is
    // about to leave behind.
    ASSERT_EQ(train->GetRunState()->state, CTrain::AtStation);
    AdvanceClock(300);  // past the last departure, not yet placed
    // Activation is a request: the train is first placed by the clock, and at 300, past the last
    // departure at 210, it finds its timetable over and stays inactive.
    train->SetActive(true);
    EXPECT_FALSE(train->IsActive());
    EXPECT_EQ(train->GetRunState()->state, CTrain::Finished);
    EXPECT_FALSE(train->GetCar(0)->IsVisible());
}

TEST_F(StationsTest, ATrainWithoutStopsIsNeverSimulated)
{
    struct Case
    {
        const char* name;
        bool route;  // SetRoute onto a track without stations
    } cases[] = {{"never routed", false}, {"track without stations", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrain* train = AddTrain(nullptr);
        if (c.route)
            train->SetRoute(AddTrack(1000), 0);
        train->GetCar(0)->SetVisible(true);
        // Never reset: both sides "open" with a duration of 0; closing
        // animates the doors by time / duration without dividing 0 by 0.
        train->CloseLeftDoors();
        train->UpdateDoors(0.1f);
        EXPECT_EQ(train->GetLeftDoorState(), CTrain::Closed);
        train->InitAtTime(50);
        // Neither placement nor activation may bring a train without stops to life, and the
        // updates below must not look for a stop that does not exist.
        train->SetActive(true);
        for (int i = 0; i < 3; ++i)
            train->Update(0.1f);
        EXPECT_EQ(train->GetRunState()->state, CTrain::Finished);
        EXPECT_FALSE(train->IsActive());
        EXPECT_FALSE(train->GetCar(0)->IsVisible());
        EXPECT_EQ(train->GetPosition(), 0.0);
    }
}

TEST_F(StationsTest, StopTimesAndPositionsAtTheEndsOfTheIntRange)
{
    // Stations 4e9 m apart: halfway in time the train is at 0.
    track = AddTrack(10000);
    AddStation(track, -2000000000, 0, 0, 10);
    AddStation(track, 2000000000, 1, 100, 110);
    CTrain* far = AddTrain(track);
    // The distance of 4e9 m does not fit in 32 bits, so it has to be taken in a wider type: -2e9 +
    // 0.5 x 4e9 = 0.
    far->InitAtTime(55);  // f = 45 / 90 = 0.5
    EXPECT_EQ(far->GetPosition(), 0.0);
    EXPECT_EQ(far->GetRunState()->stopIndex, 1);

    // Saturated times (as the time reader gives for huge texts); an offset
    // past the range stays at its end.
    CTrack* times = AddTrack(10000);
    AddStation(times, 500, 1, INT32_MIN, INT32_MAX);
    AddStation(times, 900, 1, INT32_MAX - 5, INT32_MAX);
    // The offset of 10 s is added to the train's own copy of the times. INT32_MIN has room for it,
    // but INT32_MAX - 5 + 10 would overflow and is held at INT32_MAX.
    CTrain* late = AddTrain(times, 1, 10);
    EXPECT_EQ(late->GetStop(0)->arrival, INT32_MIN + 10);
    EXPECT_EQ(late->GetStop(1)->arrival, INT32_MAX);
    EXPECT_EQ(late->GetStop(1)->departure, INT32_MAX);
    late->StartAtStop(0);
    // 2^31 - 1 - (-2^31 + 10) = 2^32 - 11 s; floats there are 256 apart: 2^32.
    EXPECT_EQ(late->GetRunState()->dwellLeft, 4294967296.0f);
    // The mirror case on the same track: the first arrival cannot go lower, while the departure
    // becomes INT32_MAX - 10, which also shows that the other train's +10 did not alter the track.
    CTrain* early = AddTrain(times, 1, -10);
    EXPECT_EQ(early->GetStop(0)->arrival, INT32_MIN);
    EXPECT_EQ(early->GetStop(0)->departure, INT32_MAX - 10);
}
