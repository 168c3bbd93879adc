// Motor curves and fades, running and switch sounds, cab sounds and slots.
#include "SimFixture.h"

// Checks the volume, pitch and playing state that UpdateSounds gives a train's sound slots, and
// what SetSound does to a slot already in use. Running supplies a train at a known speed, and most
// cases call UpdateSounds directly, so that speed stays put while the fades advance by the time
// passed in. Power motor cases must first move the levers and run UpdateTraction, since the motor
// follows the effective notches and not the lever positions.
class SoundsTest : public SimTest
{
protected:
    // A train running at exactly `speed` km/h: placed by InitAtTime in the
    // middle of a section whose limit is that speed (the entry speed rule).
    CTrain* Running(int speed)
    {
        CTrack* track = AddTrack(100000);
        AddStation(track, 1000, 1, 0, 100);
        AddStation(track, 90000, 1, 2000, 2100);
        AddEvent(track, CTrack::Limit, 0, speed);
        CTrain* train = AddTrain(track);
        // At time 1000 the train is more than 40 km from the next stop, so braking for it does not
        // lower the entry speed below the limit.
        train->InitAtTime(1000);
        return train;
    }

};

TEST_F(SoundsTest, PowerMotorFollowsItsCurve)
{
    struct Case
    {
        int speed;
        float volume;
        float pitch;
    } cases[] = {
        {25, 0.375f, 1.0f},  // 0.75 x lerp(0, 1, 0.5), lerp(0.5, 1.5, 0.5)
        {60, 0.0f, 0.0f},    // beyond the last point
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        CTrain* train = Running(c.speed);
        ASSERT_EQ(train->GetSpeed(), static_cast<float>(c.speed));
        train->SetSound(CTrain::Motor, 3, Sound());
        // The first argument picks the curve, 0 for power and 1 for braking, and the second the
        // motor slot. A point holds speed, volume and pitch.
        train->AddMotorPoint(0, 3, {0, 0, 0.5f});
        train->AddMotorPoint(0, 3, {50, 1, 1.5f});
        // Placement leaves the brake at the last service notch. Twenty steps down is more than the
        // eight there are, and the lever stops at 0.
        train->ChangeBrakeNotch(-20);
        train->ChangePowerNotch(1);
        // Gives the effective notches time to follow the levers; the two assertions below confirm
        // it before any sound is judged.
        for (int i = 0; i < 8; ++i)
            train->UpdateTraction(0.1f);
        ASSERT_EQ(train->GetEffectivePowerNotch(), 1);
        ASSERT_EQ(train->GetEffectiveBrakeNotch(), 0);
        train->UpdateSounds(0.5f);  // the fade reaches 1
        CSoundInstance* motor = train->GetSound(CTrain::Motor, 3);
        EXPECT_FLOAT_EQ(motor->GetVolume(), c.volume);
        EXPECT_FLOAT_EQ(motor->GetPitch(), c.pitch);
        // Beyond the curve the motor is silent through its volume and is not stopped.
        EXPECT_TRUE(motor->IsPlaying());
    }
}

TEST_F(SoundsTest, BrakeMotorOnlyAboveTheAirBrakeSpeed)
{
    struct Case
    {
        int speed;
        bool playing;
    } cases[] = {{10, false}, {20, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        CTrain* train = Running(c.speed);  // reset: brake at the last service notch
        train->SetAirBrakeSpeed(15);
        train->SetSound(CTrain::Motor, 0, Sound());
        // The curve is flat at 1, so the volume checked below is just 0.75 x fade, and the speed
        // matters only against the limit of 15.
        train->AddMotorPoint(1, 0, {0, 1, 1});
        train->AddMotorPoint(1, 0, {100, 1, 1});
        train->UpdateSounds(0.5f);
        CSoundInstance* motor = train->GetSound(CTrain::Motor, 0);
        EXPECT_EQ(motor->IsPlaying(), c.playing);
        if (c.playing)
        {
            EXPECT_FLOAT_EQ(motor->GetVolume(), 0.75f);  // fade 1 after 0.5 s
        }
    }
}

TEST_F(SoundsTest, TwoCurvePointsAtOneSpeedGiveTheUpperPoint)
{
    CTrain* train = Running(25);
    train->SetSound(CTrain::Motor, 0, Sound());
    // Both points lie at 30, so interpolating between them would divide by 30 - 30 = 0. The
    // expected result is the second point unblended, even though the train runs at 25, below both.
    train->AddMotorPoint(0, 0, {30, 0.2f, 1});
    train->AddMotorPoint(0, 0, {30, 0.8f, 2});
    train->ChangeBrakeNotch(-20);
    train->ChangePowerNotch(1);
    for (int i = 0; i < 8; ++i)
        train->UpdateTraction(0.1f);
    train->UpdateSounds(0.5f);
    EXPECT_FLOAT_EQ(train->GetSound(CTrain::Motor, 0)->GetVolume(), 0.75f * 0.8f);
    EXPECT_FLOAT_EQ(train->GetSound(CTrain::Motor, 0)->GetPitch(), 2.0f);
}

TEST_F(SoundsTest, MotorFadesInAndOut)
{
    CTrain train("T");
    train.SetSound(CTrain::Motor, 0, Sound());
    train.AddMotorPoint(0, 0, {0, 1, 1});
    train.AddMotorPoint(0, 0, {50, 1, 1});
    train.SetPowerNotchCount(1);
    train.ChangeReverser(1);
    train.ChangePowerNotch(1);
    train.UpdateTraction(0.1f);
    CSoundInstance* motor = train.GetSound(CTrain::Motor, 0);
    const float rising[] = {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.75f};  // 0.75 x fade, fade +0.2 a frame
    // The fade reaches 1 in the fifth frame, and the sixth shows that it stays there.
    for (float expected : rising)
    {
        train.UpdateSounds(0.1f);
        EXPECT_FLOAT_EQ(motor->GetVolume(), expected);
    }
    train.ChangeReverser(-1);  // neutral: -1.25 per s
    // The rate applies to the volume itself: 0.75 - 1.25 x 0.2 = 0.5, then 0.5 - 1.25 x 0.4 = 0.
    train.UpdateSounds(0.2f);
    EXPECT_FLOAT_EQ(motor->GetVolume(), 0.5f);
    train.UpdateSounds(0.4f);
    EXPECT_EQ(motor->GetVolume(), 0.0f);
    EXPECT_TRUE(motor->IsPlaying());
    // The instance is stopped one frame after its volume has reached 0, not in the same frame.
    train.UpdateSounds(0.1f);
    EXPECT_FALSE(motor->IsPlaying());
}

TEST_F(SoundsTest, RunAndSwitchSoundsAtFiveKmh)
{
    CTrain* train = Running(5);
    train->SetSound(CTrain::Run, 4, Sound());
    train->SetSound(CTrain::SwitchSound, 0, Sound());
    train->UpdateSounds(0.1f);
    EXPECT_FLOAT_EQ(train->GetSound(CTrain::Run, 4)->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(train->GetSound(CTrain::Run, 4)->GetPitch(), 5 * 0.01111f);
    EXPECT_FLOAT_EQ(train->GetSound(CTrain::SwitchSound, 0)->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(train->GetSound(CTrain::SwitchSound, 0)->GetPitch(), 5 * 0.02222f);
}

TEST_F(SoundsTest, CabSoundsOnlyFromThePlayersTrainOutsideTheFixedView)
{
    CTrain* train = Running(5);
    train->SetSound(CTrain::PowerNotchUp, 0, Sound());
    struct Case
    {
        bool player;
        GameController::ECameraMode mode;
        float volume;
    } cases[] = {{true, GameController::Cab, 1.0f},
                 {true, GameController::Orbit, 1.0f},
                 {true, GameController::Fixed, 0.0f},
                 {false, GameController::Cab, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Trains().SetPlayerTrain(c.player ? train : nullptr);
        Controller().SetCameraMode(c.mode);
        // The volume is worked out anew in each call, so one train can serve for all the rows.
        train->UpdateSounds(0.1f);
        EXPECT_EQ(train->GetSound(CTrain::PowerNotchUp, 0)->GetVolume(), c.volume);
    }
}

TEST_F(SoundsTest, OverwritingASlotSilencesAndParksTheOldInstance)
{
    CTrain* train = Running(5);
    train->SetSound(CTrain::Run, 0, Sound());
    CSoundInstance* old = train->GetSound(CTrain::Run, 0);
    // A full update is needed here: it starts the running sound and sets up the car's source,
    // which the assertions below rely on.
    train->Update(0.1f);
    ASSERT_TRUE(old->IsPlaying());
    CSoundInstance::SSource* oldSource = train->GetCar(0)->GetSource(CTrain::Run, 0);
    ASSERT_NE(oldSource, nullptr);
    ASSERT_EQ(oldSource->GetVolume(), 1.0f);

    // The old instance and its source are read after being replaced, so SetSound must leave both
    // objects alive; it stops the sound, zeroes both volumes and moves the source far away.
    EXPECT_TRUE(train->SetSound(CTrain::Run, 0, Sound()));
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_EQ(old->GetVolume(), 0.0f);
    EXPECT_EQ(oldSource->GetVolume(), 0.0f);
    EXPECT_EQ(oldSource->x, -3.3e33f);
    EXPECT_NE(train->GetCar(0)->GetSource(CTrain::Run, 0), oldSource);
    train->Update(0.1f);  // the car moves the new source only
    EXPECT_EQ(oldSource->x, -3.3e33f);
}

TEST_F(SoundsTest, SlotsOutsideTheTableAreRefused)
{
    CTrain train("T");
    CSound* sound = Sound();
    EXPECT_FALSE(train.SetSound(25, 0, sound));
    EXPECT_FALSE(train.SetSound(0, -1, sound));
    EXPECT_FALSE(train.SetSound(0, 0, nullptr));
    // This call and the next return nothing to check; they must simply leave memory outside the
    // table alone.
    train.PlaySound(30, 30, true, 0.0f);  // nothing
    train.AddMotorPoint(0, 25, {0, 1, 1});
    EXPECT_EQ(train.GetSound(25, 0), nullptr);
}
