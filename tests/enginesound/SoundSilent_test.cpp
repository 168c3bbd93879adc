// The sound layer without a device: every object is a state machine on the
// clock, and whatever the system's device does, nothing fails.
#include "SoundTestSupport.h"

namespace soundtest {
namespace {

// Runs sound objects with no device, on a clock the tests move by hand. SetUp puts the global
// manager in silent mode, installs the clock and loads a 1 s sine; the tests then add to now and
// ask IsPlaying, which has to follow from start time, pitch, pauses and elapsed time. The last
// test leaves this fixture aside and takes whatever device the system offers.
class SilentSound : public ::testing::Test
{
protected:
    VFmodManager& manager = VFmodManager::GlobalManager();
    double now = 100.0;  // s on the test clock

    void SetUp() override
    {
        manager.SetPauseAll(false);
        manager.InitSilent();
        // The clock reads now through this, so TearDown has to remove it before the fixture is
        // destroyed.
        manager.SetClockForTests([this] { return now; });
        const std::vector<unsigned char> bytes = Wav(Sine(440.0, 1.0));  // 1 s
        resource = manager.LoadSoundResourceFromMemory("silent.wav", bytes.data(), bytes.size(), 0);
        ASSERT_NE(resource, nullptr);
    }
    void TearDown() override
    {
        manager.SetPauseAll(false);
        manager.SetClockForTests({});
        manager.DisposeAll();
    }
    ObjectPtr Instance(int flags) { return ObjectPtr(resource->CreateInstance(hkvVec3(), flags, 128)); }

    VFmodSoundResource* resource = nullptr;  // a 1 s sine
};

TEST_F(SilentSound, ObjectsKeepTimeWithoutADevice)
{
    EXPECT_TRUE(manager.IsSilent());
    EXPECT_FLOAT_EQ(resource->GetDuration(), 1.0f);
    // A one-shot plays while startTime + elapsed * pitch is below 1 s of data: 0.5 + 0.6 = 1.1 has
    // ended, 2 * 0.6 = 1.2 too, but 0.5 * 1.9 = 0.95 still plays.
    const struct { const char* name; int flags; float pitch; float startTime; double elapsed; bool playing; } rows[] = {
        {"within the data", OnceFlags, 1.0f, 0.0f, 0.9, true},
        {"past the end", OnceFlags, 1.0f, 0.0f, 1.1, false},
        {"late start ends sooner", OnceFlags, 1.0f, 0.5f, 0.6, false},
        {"double pitch ends sooner", OnceFlags, 2.0f, 0.0f, 0.6, false},
        {"half pitch lasts longer", OnceFlags, 0.5f, 0.0f, 1.9, true},
        {"looped plays on", LoopedFlags, 1.0f, 0.0f, 50.0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ObjectPtr object = Instance(row.flags);
        EXPECT_FALSE(object->IsAudible());
        EXPECT_FALSE(object->IsPlaying());
        object->SetPitch(row.pitch);
        object->Play(row.startTime);
        EXPECT_TRUE(object->IsPlaying());
        // now is not reset between rows; only the time since this row's Play counts.
        now += row.elapsed;
        EXPECT_EQ(object->IsPlaying(), row.playing);
    }
}

TEST_F(SilentSound, APitchChangeKeepsThePositionPlayed)
{
    ObjectPtr object = Instance(OnceFlags);
    object->Play();
    now += 0.5;            // half the data at pitch 1
    // The new pitch may apply only from here on. Applied to the whole time it would give 0.7 * 2 =
    // 1.4 at the next check, and the sound would already have ended.
    object->SetPitch(2.0f);
    now += 0.2;            // 0.4 s of data: 0.9 played
    EXPECT_TRUE(object->IsPlaying());
    now += 0.1;            // 1.1 played
    EXPECT_FALSE(object->IsPlaying());
}

TEST_F(SilentSound, PauseAllHoldsTheClock)
{
    ObjectPtr running = Instance(OnceFlags);
    ObjectPtr waiting = Instance(OnceFlags);
    running->Play();
    now += 0.5;
    manager.SetPauseAll(true);
    // Started during the pause, it stays at 0.8 until the resume; the 30 s count for neither
    // object.
    waiting->Play(0.8f);
    now += 30.0;
    EXPECT_TRUE(running->IsPlaying());
    EXPECT_TRUE(waiting->IsPlaying());
    manager.SetPauseAll(false);
    now += 0.3;            // running at 0.8, waiting at 1.1
    EXPECT_TRUE(running->IsPlaying());
    EXPECT_FALSE(waiting->IsPlaying());
    now += 0.3;
    EXPECT_FALSE(running->IsPlaying());
}

TEST_F(SilentSound, StopEndsAndPlayRestarts)
{
    ObjectPtr object = Instance(OnceFlags);
    object->Play();
    now += 0.8;
    object->Stop();
    EXPECT_FALSE(object->IsPlaying());
    object->Play();
    // Play began again at 0, so 0.8 s are played; going on from the stop would make 1.6 and have
    // ended.
    now += 0.8;
    EXPECT_TRUE(object->IsPlaying());
}

// Whether the system's device opens (a null backend) or not, sound works the
// same to the game.
TEST(SoundDefaultDevice, WorksWhetherOrNotADeviceOpens)
{
    VFmodManager& manager = VFmodManager::GlobalManager();
    const std::vector<unsigned char> bytes = Wav(Sine(440.0, 0.5));
    VFmodSoundResource* resource =
        manager.LoadSoundResourceFromMemory("default.wav", bytes.data(), bytes.size(), 0);
    ASSERT_NE(resource, nullptr);
    // Both answers are allowed, so the result is not checked.
    manager.IsSilent();
    ObjectPtr object(resource->CreateInstance(hkvVec3(), LoopedFlags, 128));
    object->Play();
    EXPECT_TRUE(object->IsPlaying());
    manager.SetPauseAll(true);
    EXPECT_TRUE(object->IsPlaying());
    manager.SetPauseAll(false);
    object->Stop();
    EXPECT_FALSE(object->IsPlaying());
    object.reset();
    // There is no fixture to clean up here, so the test empties the global manager itself, after
    // its object is gone.
    manager.DisposeAll();
}

} // namespace
} // namespace soundtest
