// The automatic driver: its needs and modes with worked numbers, and a run
// in which it brakes into a stop window, dwells and departs.
#include "SimFixture.h"

#include <cmath>

class DriverTest : public SimTest
{
protected:
    // A train running at exactly `speed` km/h far from its next stop, with
    // its run state then set by hand for the case.
    CTrain* Running(int speed, double stopDistance, int limit)
    {
        CTrack* track = AddTrack(100000);
        AddStation(track, 1000, 1, 0, 100);
        AddStation(track, 90000, 1, 2000, 2100);
        AddEvent(track, CTrack::Limit, 0, speed);
        CTrain* train = AddTrain(track);
        train->InitAtTime(1000);
        CTrain::SRunState* run = train->GetRunState();
        run->stop = train->GetStop(1);
        run->stopDistance = stopDistance;
        run->limit = limit;
        run->nextLimit = limit;
        run->nextLimitDistance = 0.0;
        return train;
    }
};

TEST_F(DriverTest, StationBrakeStartsWithTheScaledNotch)
{
    // 72 km/h = 20 m/s, 300 m before the stop: S = 400/600 x 3.6 = 2.4 > 1.8.
    CTrain* train = Running(72, 300.0, 0);
    train->UpdateAI();
    EXPECT_EQ(train->GetAICommands()->power, 0);
    EXPECT_EQ(train->GetAICommands()->brake, 7);  // int(2.4/3 x 9 + 0.5)
    EXPECT_EQ(train->GetAICommands()->reverser, 1);
}

TEST_F(DriverTest, PowerAroundTheLimit)
{
    struct Case
    {
        int speed;  // km/h, limit 60
        int power;
    } cases[] = {{56, 5}, {57, 2}, {58, 4}, {59, 4}, {60, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        CTrain* train = Running(c.speed, 50000.0, 60);
        train->GetAICommands()->power = 4;  // the previous command
        train->UpdateAI();
        EXPECT_EQ(train->GetAICommands()->power, c.power);
        EXPECT_EQ(train->GetAICommands()->brake, 0);
    }
}

TEST_F(DriverTest, CoastingJustAboveTheLimitEndsBelowItOrWhenTheLimitIsCleared)
{
    // 61 km/h against 60: C = (16.944^2 - 16.667^2) / 50 x 3.6 = 0.67, below 1.2.
    CTrain* train = Running(61, 50000.0, 60);
    train->UpdateAI();
    EXPECT_EQ(train->GetAICommands()->power, 0);
    EXPECT_EQ(train->GetAICommands()->brake, 1);
    // The limit goes: the coast ends at once, and the next frame powers up.
    train->GetRunState()->limit = 0;
    train->UpdateAI();
    EXPECT_EQ(train->GetAICommands()->brake, 0);
    EXPECT_EQ(train->GetAICommands()->power, 0);
    train->UpdateAI();
    EXPECT_EQ(train->GetAICommands()->power, 5);
}

TEST_F(DriverTest, BehindTheStopItBacksUpAndInTheWindowItOpens)
{
    struct Case
    {
        double distance;  // stop - train, m
        int reverser;
        int rightDoor;
    } cases[] = {{-6.0, -1, CTrain::Closed}, {-4.0, 1, CTrain::Open}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        CTrack* track = AddTrack(10000);
        AddStation(track, 500, 0, 0, 10);
        AddStation(track, 1000, 1, 100, 130);
        CTrain* train = AddTrain(track);
        train->StartAtStop(0);  // standing, doors closed (no platform)
        CTrain::SRunState* run = train->GetRunState();
        run->state = CTrain::Running;
        run->stop = train->GetStop(1);
        run->stopDistance = c.distance;
        train->UpdateAI();
        EXPECT_EQ(train->GetAICommands()->reverser, c.reverser);
        EXPECT_EQ(train->GetAICommands()->rightDoor, c.rightDoor);
        EXPECT_EQ(train->GetAICommands()->leftDoor, CTrain::Closed);
    }
}

TEST_F(DriverTest, WithoutTheFlagTheCommandsAreOnlyAdvice)
{
    CTrain* train = Running(72, 300.0, 0);
    const int brake = train->GetBrakeNotch();
    train->UpdateAI();
    EXPECT_EQ(train->GetAICommands()->brake, 7);
    EXPECT_EQ(train->GetBrakeNotch(), brake);
    train->SetAI(true);
    train->UpdateAI();
    EXPECT_EQ(train->GetBrakeNotch(), 7);
}

TEST_F(DriverTest, ABrakelessTrainCommandsNoBrake)
{
    CTrain* train = Running(72, 300.0, 0);
    train->SetDeceleration(0.0f);
    train->UpdateAI();
    EXPECT_EQ(train->GetAICommands()->brake, 0);
}

TEST_F(DriverTest, DrivesIntoTheStopWindowDwellsAndDeparts)
{
    CTrack* track = AddTrack(10000);
    AddStation(track, 1000, 1, 0, 100);
    AddStation(track, 3000, 1, 200, 230);
    AddStation(track, 6000, -1, 400, 430);
    AddEvent(track, CTrack::Limit, 0, 80);
    CTrain* train = AddTrain(track);
    train->SetAI(true);
    Trains().SetPlayerTrain(train);
    train->InitAtTime(150);  // halfway, at 80 km/h
    Controller().SetRunning(true);
    const CTrain::SRunState* run = train->GetRunState();
    const GameController::SScore* score = Controller().GetScore();
    bool arrived = false;
    double arrivalDistance = 0.0;
    float arrivalSpeed = -1.0f;
    float arrivalTime = 0.0f;
    float time = 0.0f;
    for (; time < 300.0f && run->message != CTrain::Departed; time += 0.05f)
    {
        Controller().Update(0.05f);
        if (run->message == CTrain::Arrived)
        {
            arrived = true;
            arrivalDistance = run->stopDistance;
            arrivalSpeed = train->GetSpeed();
            arrivalTime = time;
            EXPECT_EQ(run->dwellLeft, 30.0f);
            // The score rewards the stop in the same frame.
            EXPECT_TRUE(score->flags & GameController::StationStop);
            EXPECT_GE(score->lastChange, 1);
        }
    }
    ASSERT_TRUE(arrived);
    EXPECT_LE(std::fabs(arrivalDistance), 5.0);
    EXPECT_EQ(arrivalSpeed, 0.0f);
    EXPECT_EQ(run->message, CTrain::Departed);
    EXPECT_EQ(run->stopIndex, 2);
    EXPECT_EQ(train->GetRightDoorState(), CTrain::Closed);
    // The doors open while the 30 s dwell runs, then take 5 s to close.
    EXPECT_NEAR(time - arrivalTime, 35.0f, 0.2f);
}

TEST_F(DriverTest, ANeedBeyondEveryNotchCommandsTheEmergencyBrake)
{
    // Both needs are many billions of positions: the command is the last one.
    struct Case
    {
        const char* name;
        float maxDeceleration;     // km/h/s
        double stopDistance;       // m
        int nextLimit;             // km/h
        double nextLimitDistance;  // m
    } cases[] = {
        // N = (400 - 69.44) / 2e-7 x 3.6 = 5.95e9 > 1.2: limit brake, 1.8e10 positions.
        {"a limit a hair ahead", 3.0f, 50000.0, 30, 1e-7},
        // S = 400 / 600 x 3.6 = 2.4 > 0.6e-9: station brake, 2.16e10 positions.
        {"a tiny deceleration", 1e-9f, 300.0, 0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrain* train = Running(72, c.stopDistance, 0);
        train->SetDeceleration(c.maxDeceleration);
        train->GetRunState()->nextLimit = c.nextLimit;
        train->GetRunState()->nextLimitDistance = c.nextLimitDistance;
        train->UpdateAI();
        EXPECT_EQ(train->GetAICommands()->power, 0);
        EXPECT_EQ(train->GetAICommands()->brake, 9);  // 8 service notches + emergency
    }
}
