// Penalties, stop bonuses and limit bonuses of the player's run.
#include "SimFixture.h"

using GC = GameController;

// Checks how UpdateScore turns the state of the player's train into fault flags, timed penalties
// and bonuses. A case builds a train with Moving or Standing, writes the run state by hand, passes
// a frame time straight to UpdateScore and reads the result from Score(). The train itself is not
// updated in between, so the values written are the ones scored. Tables that loop over cases end
// each pass with ResetGame, because the score belongs to the controller and would otherwise carry
// over.
class ScoreTest : public SimTest
{
protected:
    // The player's train running at `speed` km/h between two stops (limit
    // 200 there), doors closed; the cases then set doors and run state.
    CTrain* Moving(int speed)
    {
        CTrack* track = AddTrack(100000);
        AddStation(track, 1000, 1, 0, 100);
        AddStation(track, 90000, 1, 2000, 2100);
        AddEvent(track, CTrack::Limit, 0, speed);
        CTrain* train = AddTrain(track);
        Trains().SetPlayerTrain(train);
        // Time 1000 lies between the departure at 100 and the arrival at 2000, so the train is
        // placed 900/1900 of the way, about 43 km along. That is far from both stops, and it
        // enters at the limit set by the event above, which is how `speed` becomes its speed.
        train->InitAtTime(1000);
        train->GetRunState()->stop = train->GetStop(1);
        // Replaces the limit that equals the train's speed, so that no case is speeding unless it
        // lowers the limit itself.
        train->GetRunState()->limit = 200;
        return train;
    }

    // The player's train standing at a stop whose platform is on the right.
    CTrain* Standing(int doors = 1)
    {
        CTrack* track = AddTrack(10000);
        AddStation(track, 1000, doors, 100, 130);
        AddStation(track, 3000, 1, 200, 230);
        CTrain* train = AddTrain(track);
        Trains().SetPlayerTrain(train);
        train->StartAtStop(0);
        // The doors are shut and given a second to move, so that a case starts from closed doors
        // and opens just the sides it names.
        train->CloseRightDoors();
        train->UpdateDoors(1.0f);
        return train;
    }

    GC::SScore* Score() { return Controller().GetScore(); }
};

TEST_F(ScoreTest, DoorsOpenWhileMovingCostTwoEveryTwoSeconds)
{
    CTrain* train = Moving(40);
    train->OpenLeftDoors();
    int penalties = 0;
    for (int frame = 1; frame <= 20; ++frame)  // 5 s
    {
        // The penalty falls due when the fault has lasted 2 s: 8 x 0.25 = 2 and 16 x 0.25 = 4,
        // while the last four frames reach only 1 s of the next period. A quarter second is exact
        // in binary, so the frame numbers do not drift.
        Controller().UpdateScore(0.25f);
        SCOPED_TRACE(frame);
        EXPECT_EQ(Score()->flags, static_cast<uint32_t>(GC::DoorRun));
        if (frame == 8 || frame == 16)
        {
            EXPECT_EQ(Score()->lastChange, -2);
            ++penalties;
        }
        else
        {
            EXPECT_EQ(Score()->lastChange, 0);
        }
    }
    EXPECT_EQ(penalties, 2);
    EXPECT_EQ(Score()->points, -4);
}

TEST_F(ScoreTest, DoorFlagsAtAStandstill)
{
    struct Case
    {
        const char* name;
        int stationDoors;
        // The same open door is accepted at 3 m and faulted at 6 m, so the tolerance lies between
        // the two.
        double distance;  // stop - train, m
        bool leftOpen, rightOpen;
        bool noStop;      // the run state names no stop
        uint32_t flags;
    } cases[] = {
        {"platform side 3 m from the mark", 1, 3.0, false, true, false, 0},
        {"platform side 6 m from the mark", 1, 6.0, false, true, false, GC::DoorPlace},
        {"side away from the platform", 1, 3.0, true, false, false, GC::DoorDirect},
        {"both sides", 1, 3.0, true, true, false, GC::DoorDirect},
        {"station without platform doors", 0, 0.0, false, true, false, GC::DoorPlace},
        {"no current stop", 1, 0.0, false, true, true, GC::DoorPlace},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrain* train = Standing(c.stationDoors);
        if (c.leftOpen)
            train->OpenLeftDoors();
        if (c.rightOpen)
            train->OpenRightDoors();
        train->GetRunState()->stopDistance = c.distance;
        if (c.noStop)
            train->GetRunState()->stop = nullptr;
        // A frame of 0.1 s is far below the 2 s a penalty needs, so this looks at the flags alone.
        Controller().UpdateScore(0.1f);
        EXPECT_EQ(Score()->flags, c.flags);
        Controller().ResetGame();
    }
}

TEST_F(ScoreTest, FaultWeightsAddUp)
{
    struct Case
    {
        const char* name;
        bool doorsOpen;
        double distance;
        float arrivalIn;
        int limit;
        bool emergency;
        uint32_t flags;
        // The weight is the sum over the flags: an open door while moving counts 2, the others
        // here 1 each. Passing the station with the doors open therefore costs 2 + 1 = 3.
        int weight;
    } cases[] = {
        {"speeding and late", false, 500.0, -40.0f, 30, false, GC::Late | GC::LimitOver, 2},
        {"250 m past with the doors open", true, -250.0, 0.0f, 200, false, GC::DoorRun | GC::StationPass, 3},
        {"250 m past alone", false, -250.0, 0.0f, 200, false, GC::StationPass, 1},
        {"emergency brake while moving", false, 500.0, 0.0f, 200, true, GC::BrakeEmergency, 1},
        {"early is fine", false, 500.0, 100.0f, 200, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrain* train = Moving(40);
        CTrain::SRunState* run = train->GetRunState();
        run->state = CTrain::Running;
        run->stopDistance = c.distance;
        run->arrivalIn = c.arrivalIn;
        run->limit = c.limit;
        if (c.doorsOpen)
            train->OpenRightDoors();
        // Ten steps exceed the eight service notches, so the lever ends in emergency from
        // whichever service notch it starts.
        if (c.emergency)
            train->ChangeBrakeNotch(10);
        // One frame of 2 s fills the whole penalty period at once, so the weight shows directly in
        // lastChange.
        Controller().UpdateScore(2.0f);
        EXPECT_EQ(Score()->flags, c.flags);
        EXPECT_EQ(Score()->lastChange, -c.weight);
        EXPECT_EQ(Score()->points, -c.weight);
        Controller().ResetGame();
    }
}

TEST_F(ScoreTest, StopBonusByDistanceAndTime)
{
    struct Case
    {
        // Negative distances are past the mark and still earn a bonus. The two rows at 0.8 m
        // differ only in time, 8 s late against 12 s, and that costs one point; the last row is on
        // time but 3 m off.
        double distance;  // m
        float arrivalIn;  // s
        int bonus;
    } cases[] = {{0.002, 0.4f, 10}, {-0.2, -4.0f, 3}, {0.8, -8.0f, 2}, {0.8, -12.0f, 1}, {3.0, 0.0f, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bonus);
        Standing(1);
        CTrain::SRunState* run = Trains().GetPlayerTrain()->GetRunState();
        run->message = CTrain::Arrived;
        run->stopDistance = c.distance;
        run->arrivalIn = c.arrivalIn;
        Controller().UpdateScore(0.1f);
        EXPECT_EQ(Score()->lastChange, c.bonus);
        EXPECT_EQ(Score()->points, c.bonus);
        EXPECT_EQ(Score()->flags, static_cast<uint32_t>(GC::StationStop));
        Controller().ResetGame();
    }
}

TEST_F(ScoreTest, ANewLimitMetWithinItEarnsAPoint)
{
    struct Case
    {
        // The new limit is 60: 55 is within it and earns the point, 65 is over it and gets the
        // flag, with no penalty yet after 0.1 s.
        int speed;
        int change;
        uint32_t flags;
    } cases[] = {{55, 1, GC::LimitPass}, {65, 0, GC::LimitOver}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        CTrain* train = Moving(c.speed);
        train->GetRunState()->message = CTrain::LimitChanged;
        train->GetRunState()->limit = 60;
        Controller().UpdateScore(0.1f);
        EXPECT_EQ(Score()->lastChange, c.change);
        EXPECT_EQ(Score()->flags, c.flags);
        Controller().ResetGame();
    }
}

TEST_F(ScoreTest, AShortFaultCostsNothingAndThePenaltyFrameHasNoBonus)
{
    CTrain* train = Moving(40);
    CTrain::SRunState* run = train->GetRunState();
    run->limit = 30;  // speeding
    Controller().UpdateScore(1.9f);
    run->limit = 200;
    // A timer that merely kept running would reach 1.9 + 0.1 = 2 s here and take a penalty. The
    // frame without a fault sets it back to 0, so the next 1.9 s of speeding is free as well.
    Controller().UpdateScore(0.1f);
    EXPECT_EQ(Score()->penaltyTimer, 0.0f);
    run->limit = 30;
    Controller().UpdateScore(1.9f);
    EXPECT_EQ(Score()->points, 0);

    // The frame that takes the penalty gives no bonus.
    run->message = CTrain::LimitChanged;
    Controller().UpdateScore(0.1f);
    EXPECT_EQ(Score()->points, -1);
    EXPECT_EQ(Score()->lastChange, -1);
}
