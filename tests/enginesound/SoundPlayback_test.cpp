// Starting, ending, looping and pausing sound objects, timed by the loopback
// mix so that every position is exact.
#include "SoundTestSupport.h"

namespace soundtest {
namespace {

using SoundPlayback = LoopbackTest;

// A level well above the mixer's noise and well below any sine of the tests.
constexpr double Audible = 0.05;
constexpr double Quiet = 0.001;

TEST_F(SoundPlayback, ObjectsStartStopped)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.2));
    ASSERT_NE(resource, nullptr);
    ObjectPtr object = Instance(resource, LoopedFlags);
    EXPECT_FALSE(object->IsPlaying());
    EXPECT_LT(Render(0.1).Rms(2, 0.0, 0.1), Quiet);
}

TEST_F(SoundPlayback, OnlyALoopedSoundPlaysPastItsEnd)
{
    const struct { int flags; bool looped; } rows[] = {
        {LoopedFlags, true},
        {OnceFlags, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flags);
        VFmodSoundResource* resource = Load(Sine(440.0, 0.1));
        ASSERT_NE(resource, nullptr);
        ObjectPtr object = Instance(resource, row.flags);
        EXPECT_EQ(object->GetFlags(), row.flags);
        EXPECT_EQ(object->IsLooped(), row.looped);
        object->Play();
        EXPECT_TRUE(object->IsPlaying());
        const Mix mix = Render(0.3);  // three times the sound's length
        EXPECT_EQ(object->IsPlaying(), row.looped);
        EXPECT_GT(mix.Rms(2, 0.0, 0.09), Audible);
        EXPECT_EQ(mix.Rms(2, 0.2, 0.3) > Audible, row.looped);
    }
}

TEST_F(SoundPlayback, PlayStartsAtTheGivenTimeInTheData)
{
    // Half a second at 440 Hz, then half a second at 880 Hz.
    std::vector<int16_t> samples = Sine(440.0, 0.5);
    Append(samples, Sine(880.0, 0.5));
    const struct { int flags; float startTime; double frequency; } rows[] = {
        {OnceFlags, 0.0f, 440.0},
        {OnceFlags, 0.5f, 880.0},
        {OnceFlags, 0.75f, 880.0},
        {OnceFlags, -1.0f, 440.0},   // before the start counts as the start
        {OnceFlags, 1.5f, 0.0},      // past the end: stays stopped
        {LoopedFlags, 1.25f, 440.0}, // wraps to 0.25
        {LoopedFlags, 1.6f, 880.0},  // wraps to 0.6
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.startTime);
        VFmodSoundResource* resource = Load(samples);
        ASSERT_NE(resource, nullptr);
        ObjectPtr object = Instance(resource, row.flags);
        object->Play(row.startTime);
        EXPECT_EQ(object->IsPlaying(), row.frequency > 0.0);
        const Mix mix = Render(0.2);
        EXPECT_NEAR(mix.Frequency(0.01, 0.2), row.frequency, 10.0);
    }
}

TEST_F(SoundPlayback, ANonLoopedSoundEndsAfterTheRestOfItsData)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 1.0));
    ASSERT_NE(resource, nullptr);
    ObjectPtr object = Instance(resource, OnceFlags);
    object->Play(0.9f);  // 0.1 s left
    Render(0.05);
    EXPECT_TRUE(object->IsPlaying());
    Render(0.1);
    EXPECT_FALSE(object->IsPlaying());
}

TEST_F(SoundPlayback, PlayRestartsAndStopSilences)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.3));
    ASSERT_NE(resource, nullptr);
    ObjectPtr object = Instance(resource, OnceFlags);
    object->Play();
    Render(0.2);
    object->Play();  // from the start again: 0.3 s to go
    Render(0.2);
    EXPECT_TRUE(object->IsPlaying());
    object->Stop();
    EXPECT_FALSE(object->IsPlaying());
    EXPECT_LT(Render(0.1).Rms(2, 0.02, 0.1), Quiet);
}

TEST_F(SoundPlayback, PauseAllSilencesAndResumeContinuesWhereItWas)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.3));
    ASSERT_NE(resource, nullptr);
    ObjectPtr object = Instance(resource, OnceFlags);
    object->Play();
    EXPECT_GT(Render(0.1).Rms(2, 0.0, 0.1), Audible);

    manager.SetPauseAll(true);
    EXPECT_TRUE(manager.IsPausedAll());
    EXPECT_LT(Render(0.5).Rms(2, 0.02, 0.5), Quiet);  // longer than the sound
    EXPECT_TRUE(object->IsPlaying());

    manager.SetPauseAll(false);
    EXPECT_GT(Render(0.15).Rms(2, 0.0, 0.15), Audible);  // 0.2 s were left
    EXPECT_TRUE(object->IsPlaying());
    Render(0.1);
    EXPECT_FALSE(object->IsPlaying());
}

TEST_F(SoundPlayback, PlayDuringThePauseWaitsForTheResume)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.3));
    ASSERT_NE(resource, nullptr);
    ObjectPtr waiting = Instance(resource, OnceFlags);
    ObjectPtr cancelled = Instance(resource, OnceFlags);
    manager.SetPauseAll(true);
    waiting->Play(0.1f);
    cancelled->Play();
    cancelled->Stop();
    EXPECT_TRUE(waiting->IsPlaying());
    EXPECT_FALSE(cancelled->IsPlaying());
    EXPECT_LT(Render(0.2).Rms(2, 0.0, 0.2), Quiet);

    manager.SetPauseAll(false);
    EXPECT_GT(Render(0.15).Rms(2, 0.0, 0.15), Audible);  // 0.2 s of data from 0.1
    EXPECT_TRUE(waiting->IsPlaying());
    EXPECT_FALSE(cancelled->IsPlaying());
    Render(0.1);
    EXPECT_FALSE(waiting->IsPlaying());
}

} // namespace
} // namespace soundtest
