// A car on the track: its frame, slope and curve factor, and the per-car
// events (brightness, run and flange sounds), with the mended edge cases.
#include "SimFixture.h"

#include <cmath>

class TrainCarTest : public SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        track = AddTrack(10000);
        car.SetLength(20);
        car.SetAxles(8, 8);
        car.AddBody(&object);
        CSound* sound = Sound();
        for (int i : {0, 1, 2})
            car.AttachSound(CTrain::Run, i, sound->AddInstance(1, 1));
    }

    float RunVolume(int index) const { return car.GetSource(CTrain::Run, index)->GetVolume(); }

    CTrack* track = nullptr;
    CTrainCar car;
    CObject object;
};

TEST_F(TrainCarTest, StraightLevelTrack)
{
    car.Update(track, 0.1f, 500.0, 60.0f);
    const hkvMat4& w = car.GetWorld();
    EXPECT_FLOAT_EQ(w.getAxis(1).y, 1.0f);  // Y along the track, unstretched
    EXPECT_FLOAT_EQ(w.getTranslation().y, 500.0f);
    EXPECT_EQ(car.GetCurveFactor(), 1.0f);
    EXPECT_EQ(car.GetSlope(), 0.0f);
    EXPECT_EQ(car.GetSource(CTrain::Run, 0)->y, 500.0f);  // the sources ride along
}

TEST_F(TrainCarTest, RunSoundSharesAcrossAnEventBoundary)
{
    struct Case
    {
        const char* name;
        int rearIndex, frontIndex;  // events at 0 and at 505 (the front end is 5 m past it)
        float expected[3];          // Run 0, 1, 2
    } cases[] = {
        {"0 to 2", 0, 2, {0.75f, 0, 0.25f}},
        {"a negative index is sound 0", 1, -4, {0.25f, 0.75f, 0}},
        {"the same index twice sums", 1, 1, {0, 1.0f, 0}},
        {"an index beyond the table is silent", 1, 30, {0, 0.75f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTrack* t = AddTrack(10000);
        AddEvent(t, CTrack::RunSound, 0, c.rearIndex);
        AddEvent(t, CTrack::RunSound, 505, c.frontIndex);
        car.Update(t, 0.1f, 500.0, 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(RunVolume(i), c.expected[i]) << "run sound " << i;
    }
}

TEST_F(TrainCarTest, WithoutEventsRunSoundZeroPlaysFully)
{
    car.Update(track, 0.1f, 500.0, 0.0f);
    EXPECT_EQ(RunVolume(0), 1.0f);
    EXPECT_EQ(RunVolume(1), 0.0f);
}

TEST_F(TrainCarTest, BrightnessBetweenTheEventsAtTheEnds)
{
    AddEvent(track, CTrack::Brightness, 0, 0, 0.2f);
    AddEvent(track, CTrack::Brightness, 500, 0, 1.0f);
    car.Update(track, 0.1f, 500.0, 0.0f);
    EXPECT_FLOAT_EQ(car.GetBrightness(), 0.6f);
}

TEST_F(TrainCarTest, HiddenBodiesParkAndShownOnesFollow)
{
    car.Update(track, 0.1f, 500.0, 0.0f);
    EXPECT_EQ(car.GetBody(0)->GetTransform().getTranslation().x, -3.3e33f);  // created parked, hidden
    car.SetVisible(true);
    car.Update(track, 0.1f, 500.0, 0.0f);
    EXPECT_EQ(car.GetBody(0)->GetTransform().getTranslation().y, 500.0f);
    car.SetVisible(false);
    EXPECT_EQ(car.GetBody(0)->GetTransform().getTranslation().x, -3.3e33f);
    EXPECT_EQ(car.GetSource(CTrain::Run, 0)->x, -3.3e33f);
}

TEST_F(TrainCarTest, AxlesAtTheCentreGiveAFiniteFrameAndNoSlope)
{
    CTrack* graded = AddTrack(10000, 0.01f);
    car.SetAxles(0, 0);
    car.Update(graded, 0.1f, 500.0, 30.0f);
    const hkvMat4& w = car.GetWorld();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(w(r, c)));
    EXPECT_EQ(car.GetSlope(), 0.0f);
    EXPECT_EQ(car.GetCurveFactor(), 1.0f);
    EXPECT_NEAR(w.getAxis(1).getLength(), 1.0f, 1e-6f);  // stretch 1
    EXPECT_GT(w.getAxis(1).y, 0.99f);                    // the track's direction
}

TEST_F(TrainCarTest, ANegativeLengthWithAnEventUnderTheCarDoesNotCrash)
{
    // A length of -20 from a train file puts the "front" end at 490 and the
    // "rear" end at 510: only the rear end finds the events at 505.
    car.SetLength(-20);
    AddEvent(track, CTrack::Brightness, 505, 0, 0.2f);
    AddEvent(track, CTrack::RunSound, 505, 2);
    car.Update(track, 0.1f, 500.0, 0.0f);
    // No front event: the car counts as wholly ahead of it (share 1), which
    // is missing, so brightness 1 and run sound 0 in full.
    EXPECT_EQ(car.GetBrightness(), 1.0f);
    EXPECT_EQ(RunVolume(0), 1.0f);
    EXPECT_EQ(RunVolume(2), 0.0f);
}
