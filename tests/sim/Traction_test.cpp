// Handles, effective notches, traction and brake targets and the motion of
// an active train, with numbers worked from the model by hand.
#include "SimFixture.h"

#include <cmath>

// Checks the driving model from handle to motion, on bare CTrain objects where UpdateTraction is
// enough and on a placed train where Update must also move it. A handle change is stored at once;
// UpdateTraction then walks the effective notches after it and brings acceleration and
// deceleration towards their targets, from which Update works out speed and position. Trains from
// Standing start with the brake applied, so a test that needs motion releases it first: a step of
// -20 exceeds the handle's travel and ends at notch 0.
class TractionTest : public SimTest
{
protected:
    // An active train standing still at 100 m of a 10 km track, dwelling at
    // its first station with the doors closed.
    CTrain* Standing(float grade = 0.0f)
    {
        CTrack* track = AddTrack(10000, grade);
        AddStation(track, 100, 0, 0, 100000);
        AddStation(track, 9500, 0, 100001, 100002);
        CTrain* train = AddTrain(track);
        // Time 50 lies between the arrival at 0 and the departure at 100000, so the timetable
        // places the train in its first dwell.
        train->InitAtTime(50);
        return train;
    }
};

TEST_F(TractionTest, TractionTableOfOneNotch)
{
    // Traction falls in a line from 3 at standstill to 2 at 30 km/h, so 15 km/h gives 2.5. Above
    // that, with exponent 1, it is 2 x 30 / v: 1 at 60 and 0.5 at 120.
    const CTrain::SAccelRow row = {3, 2, 30, 60, 1};
    struct Case
    {
        float speed;     // km/h
        float expected;  // km/h/s
    } cases[] = {{0, 3.0f}, {15, 2.5f}, {30, 2.0f}, {60, 1.0f}, {120, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(CTrain::TractionAt(row, c.speed), c.expected);
    }
}

TEST_F(TractionTest, AnEmptyRowGivesNoTraction)
{
    const CTrain::SAccelRow empty = {0, 0, 0, 0, 0};
    EXPECT_EQ(CTrain::TractionAt(empty, 20.0f), 0.0f);  // 0 x 0^-1 would be NaN
    EXPECT_EQ(CTrain::TractionAt(empty, 0.0f), 0.0f);
}

TEST_F(TractionTest, ANotchAboveTheTableUsesTheLastRow)
{
    CTrain* train = Standing();
    train->SetPowerNotchCount(10);
    // Index 7 is the last row. Its traction is a flat 4 up to 50 km/h, so the standing train's
    // target is exactly 4 whatever the interpolation does.
    train->SetNotchAcceleration(7, 4.0f, 4.0f, 50, 60, 1);
    train->ChangeBrakeNotch(-20);
    train->ChangePowerNotch(10);
    // The effective notch needs an update for each step, so ten notches take at least ten updates;
    // twenty leave a margin.
    for (int i = 0; i < 20; ++i)
        train->UpdateTraction(0.5f);
    EXPECT_EQ(train->GetEffectivePowerNotch(), 10);
    EXPECT_EQ(train->GetAcceleration(), 4.0f);
}

TEST_F(TractionTest, BrakeTargetsOfServiceAndEmergency)
{
    struct Case
    {
        const char* name;
        float service, emergency;  // cylinder maxima
        int notch;
        float expected;  // km/h/s
    } cases[] = {
        {"service notch 4 of 7", 440, 550, 4, 2.0f},
        {"emergency", 440, 550, 8, 3.5f * 550 / 440},
        {"emergency without a service pressure", 0, 550, 8, 3.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrain train("T");
        train.SetBrakeNotchCount(7);
        train.SetDeceleration(3.5f);
        train.SetCylinderMax(c.service, c.emergency);
        // A jerk this large lets the deceleration reach its target within a frame, so only the
        // target is measured.
        train.SetBrakeJerk(1e9f, 1e9f);
        train.ChangeBrakeNotch(c.notch);
        for (int i = 0; i < c.notch; ++i)
            train.UpdateTraction(0.1f);
        EXPECT_FLOAT_EQ(train.GetDeceleration(), c.expected);
    }
}

TEST_F(TractionTest, NotchesFollowTheHandleAfterTheirDelay)
{
    CTrain train("T");
    train.SetPowerNotchCount(5);
    train.SetPowerDelay(0.5f, 0.5f);
    train.ChangePowerNotch(3);
    EXPECT_EQ(train.GetPowerNotch(), 3);
    // A delay of 0.5 s is four frames for each notch, so the steps come after frames 4, 8 and 12.
    // The frame time 0.125 is exact in binary, which keeps rounding from shifting a step by one
    // frame.
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3};  // after each 0.125 s
    for (int i = 0; i < 12; ++i)
    {
        train.UpdateTraction(0.125f);
        SCOPED_TRACE(i);
        EXPECT_EQ(train.GetEffectivePowerNotch(), expected[i]);
    }
}

TEST_F(TractionTest, TractionRisesAtTheJerkRate)
{
    CTrain train("T");
    train.SetPowerNotchCount(1);
    train.SetNotchAcceleration(0, 10, 10, 30, 60, 1);
    // A jerk of 100 is 1 m/s^3. The target of 10 km/h/s stays out of reach in this second, so both
    // readings lie on the ramp.
    train.SetPowerJerk(100.0f, 100.0f);  // 3.6 km/h/s per s
    train.ChangePowerNotch(1);
    train.UpdateTraction(0.5f);
    EXPECT_FLOAT_EQ(train.GetAcceleration(), 1.8f);
    train.UpdateTraction(0.5f);
    EXPECT_FLOAT_EQ(train.GetAcceleration(), 3.6f);
}

TEST_F(TractionTest, SpeedFromStandstillFrameByFrame)
{
    CTrain* train = Standing();
    train->ChangeBrakeNotch(-20);
    train->ChangePowerNotch(5);
    // Release the brake and reach notch 5 without moving (the doors are closed,
    // the train brakes until the effective brake notch is 0).
    for (int i = 0; i < 8; ++i)
        train->UpdateTraction(0.1f);
    // The speeds below are worked from full traction and no braking, so a wrong start ends the
    // test here.
    ASSERT_EQ(train->GetEffectiveBrakeNotch(), 0);
    ASSERT_EQ(train->GetEffectivePowerNotch(), 5);
    ASSERT_FLOAT_EQ(train->GetAcceleration(), 3.0f);
    ASSERT_EQ(train->GetDeceleration(), 0.0f);

    // v1 = 0.3 x 0.9997 = 0.29991; the target at 0.29991 km/h is
    // 3 x (1 - 0.29991/30) + 2 x 0.29991/30 = 2.990003, reached at once.
    train->Update(0.1f);
    EXPECT_FLOAT_EQ(train->GetSpeed(), 0.29991f);
    train->Update(0.1f);
    // The second frame adds 2.990003 x 0.1 to the speed first and then takes the drag of 0.003 of
    // the new speed per second, the same order as in the first frame.
    float v = 0.29991f + 0.2990003f;
    v += v * -0.003f * 0.1f;
    EXPECT_FLOAT_EQ(train->GetSpeed(), v);
    EXPECT_GT(train->GetPosition(), 100.0);
}

TEST_F(TractionTest, GravityAgainstTheBrake)
{
    CTrain* train = Standing(0.01f);
    train->Update(0.1f);  // the car takes its slope now; the first frame saw 0
    EXPECT_EQ(train->GetSpeed(), 0.0f);
    ASSERT_NEAR(train->GetCar(0)->GetSlope(), 0.01f, 1e-4f);
    // Brake applied (notch 7 of 9): deceleration 3 x 7/8 covers 0.01764 a frame.
    for (int i = 0; i < 10; ++i)
        train->Update(0.1f);
    EXPECT_EQ(train->GetSpeed(), 0.0f);
    // Released: it rolls backward by 17.64 x slope per s.
    train->ChangeBrakeNotch(-20);
    // The effective brake notch falls step by step, and even notch 1 (3/8 km/h/s) would still hold
    // the train, so rolling starts only after the first several frames.
    for (int i = 0; i < 20; ++i)
        train->Update(0.1f);
    EXPECT_LT(train->GetSpeed(), 0.0f);
}

TEST_F(TractionTest, BackwardAtTrackStartStopsAtZeroButKeepsItsSpeed)
{
    CTrack* track = AddTrack(10000);
    // With only 2 m behind it, the train gets to the track start in under three of the ten seconds
    // driven below.
    AddStation(track, 2, 0, 0, 100000);
    AddStation(track, 9000, 0, 100001, 100002);
    CTrain* train = AddTrain(track);
    train->InitAtTime(50);
    train->ChangeBrakeNotch(-20);
    // Two steps take the reverser to -1 even from forward.
    train->ChangeReverser(-2);
    train->ChangePowerNotch(5);
    for (int i = 0; i < 100; ++i)
        train->Update(0.1f);
    EXPECT_EQ(train->GetPosition(), 0.0);
    EXPECT_LT(train->GetSpeed(), 0.0f);
}

TEST_F(TractionTest, CarCentresUseTheFullPreviousLength)
{
    CTrack* track = AddTrack(10000);
    AddStation(track, 100, 0, 0, 100000);
    AddStation(track, 9000, 0, 100001, 100002);
    CTrain* train = TrainManager::Instance().CreateTrain("T");
    CTrainCar* first = train->AddCar();
    first->SetLength(20);
    // Equal axle distances put the axle midpoint at the car's centre, so the translation can stand
    // for the centre.
    first->SetAxles(8, 8);
    CTrainCar* second = train->AddCar();
    second->SetLength(10);
    second->SetAxles(4, 4);
    train->SetRoute(track, 0);
    train->InitAtTime(50);
    train->Update(0.1f);
    // Centres at 90 and 70 (not 75): the world translation is the axle midpoint.
    EXPECT_FLOAT_EQ(first->GetWorld().getTranslation().y, 90.0f);
    EXPECT_FLOAT_EQ(second->GetWorld().getTranslation().y, 70.0f);
}

TEST_F(TractionTest, HandlesStepWithTheirSounds)
{
    CTrain train("T");
    CSound* sound = Sound();
    const int groups[] = {CTrain::ReverserUp, CTrain::ReverserDown, CTrain::BrakeNotchMax,
                          CTrain::AirBrakeReleaseHigh, CTrain::BrakeNotchUp};
    for (int g : groups)
        train.SetSound(g, 0, sound);
    auto played = [&](int g) { return Played(train.GetSound(g, 0)); };

    // The Up sound belongs to leaving the middle position, in either direction, and the Down sound
    // to returning to it.
    train.ChangeReverser(-1);  // 0 -> -1
    EXPECT_EQ(train.GetReverser(), -1);
    EXPECT_TRUE(played(CTrain::ReverserUp));
    train.ChangeReverser(1);
    EXPECT_EQ(train.GetReverser(), 0);
    EXPECT_TRUE(played(CTrain::ReverserDown));
    train.ChangeReverser(1);
    EXPECT_EQ(train.GetReverser(), 1);
    EXPECT_TRUE(played(CTrain::ReverserUp));
    train.ChangeReverser(1);
    EXPECT_EQ(train.GetReverser(), 1);
    EXPECT_FALSE(played(CTrain::ReverserUp));

    train.SetBrakeNotchCount(8);
    train.ChangeBrakeNotch(8);
    EXPECT_TRUE(played(CTrain::BrakeNotchUp));
    // From 8, the last service notch, one more step enters emergency at count + 1 = 9.
    train.ChangeBrakeNotch(1);
    EXPECT_EQ(train.GetBrakeNotch(), 9);
    EXPECT_TRUE(played(CTrain::BrakeNotchMax));
    EXPECT_TRUE(played(CTrain::AirBrakeReleaseHigh));
    train.ChangeBrakeNotch(1);  // beyond the end: nothing
    EXPECT_FALSE(played(CTrain::BrakeNotchMax));
}

TEST_F(TractionTest, ResetBrakeHandleIsNeverNegative)
{
    CTrack* track = AddTrack(10000);
    AddStation(track, 100, 0, 0, 100000);
    CTrain* train = TrainManager::Instance().CreateTrain("T");
    train->AddCar()->SetLength(20);
    train->SetRoute(track, 0);
    // A rest position counted back from the number of notches would fall below 0 here; both the
    // handle and the AI command must stay at 0.
    train->InitAtTime(50);  // no brake notches at all
    EXPECT_EQ(train->GetBrakeNotch(), 0);
    EXPECT_EQ(train->GetAICommands()->brake, 0);
}
