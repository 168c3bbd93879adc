// Positional sounds: the share of each 3D source, the instance mix, the
// self-starting looped instances and the sound's instances. The engine sound
// layer runs silent, so the engine objects are checked by their state.
#include "SceneTestSupport.h"
#include "engine/sound/VFmodManager.h"
#include "engine/sound/VFmodSoundObject.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

// Checks how positional sources become the volume and pan of an engine object, and how a sound
// creates and disposes of its instances. Each test builds its own scene, whose short in-memory
// sine and camera at the origin let the expected numbers be worked out by hand. Data runs from the
// source's position and strength through Update, which is given the camera, into the instance's
// engine object, where the tests read it. After a camera or source has moved, Update is called
// again before the state is read.
struct SoundScene
{
    SoundScene()
    {
        files.Add("hum.wav", SineWav(1.0f));
        PlaceCamera(camera, {0, 0, 0}, {0, 1, 0});  // looking along +Y: +X is to the right
    }
    // Load is checked with EXPECT because ASSERT returns from the function without a value and so
    // needs a void one. After a failed load the caller therefore still gets a pointer, which is
    // null.
    CSoundInstance* Instance(bool looped)
    {
        EXPECT_TRUE(sound.Load("hum.wav", 0, looped));
        return sound.GetFirstInstance();
    }

    // Members are destroyed in reverse order, so the sound and its instances go before the camera
    // and the files they were made from.
    MemoryFiles files;
    CCamera camera;
    CSound sound;
};

}  // namespace

TEST(SoundSource, ShareOfOneSource)
{
    // The expected volumes follow strength x (1 - distance/radius)^2. At 50 m of 100 that is 0.5^2
    // = 0.25, at 10 m 0.9^2 = 0.81, and behind the camera at half strength 0.5 x 0.25 = 0.125. A
    // source straight to one side pans by half its volume, 0.405, with the sign giving the side.
    // The last case would still have 0.4^2 = 0.16 by distance alone, so its 0 comes from the
    // window and not from the radius.
    const struct
    {
        const char* name;
        hkvVec3 at;
        float radius, strength;
        float volume, pan;
    } cases[] = {
        {"half its radius ahead", {0, 50, 0}, 100, 1, 0.25f, 0.0f},
        {"10 m right", {10, 0, 0}, 100, 1, 0.81f, 0.405f},
        {"10 m left", {-10, 0, 0}, 100, 1, 0.81f, -0.405f},
        {"behind, half strength", {0, -50, 0}, 100, 0.5f, 0.125f, 0.0f},
        {"beyond the radius", {0, 150, 0}, 100, 1, 0.0f, 0.0f},
        {"at the radius", {0, 100, 0}, 100, 1, 0.0f, 0.0f},
        {"at the camera: no side", {0, 0, 0}, 100, 1, 1.0f, 0.0f},
        {"corner cell of the window", {600, 0, 0}, 1000, 1, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundScene scene;
        CSoundInstance* instance = scene.Instance(false);
        CSoundInstance::SSource* source = instance->AddSource(c.at.x, c.at.y, c.at.z, c.radius, c.strength);
        float volume = 0.0f, pan = 0.0f;
        source->Update(scene.camera, volume, pan);
        EXPECT_NEAR(volume, c.volume, 1e-5f);
        EXPECT_NEAR(pan, c.pan, 1e-5f);
    }
}

TEST(SoundSource, RangeIsRetestedOnlyWhenTheWindowOrTheCellChanges)
{
    SoundScene scene;
    CSoundInstance::SSource* source = scene.Instance(false)->AddSource(0, 50, 0, 100, 1);
    float volume = 0.0f, pan = 0.0f;
    source->Update(scene.camera, volume, pan);
    EXPECT_TRUE(source->inRange);

    // Only the source moves here, so the change of its cell has to trigger the new range test.
    source->SetPosition(0, 5000, 0);
    source->Update(scene.camera, volume, pan);
    EXPECT_FALSE(source->inRange);

    // Now the source stays and the camera follows to 50 m before it, so the moved window has to
    // bring it back into range.
    PlaceCamera(scene.camera, {0, 4950, 0}, {0, 1, 0});
    // Starting again from 0 makes the 0.25 below the share of this update alone.
    volume = 0.0f;
    source->Update(scene.camera, volume, pan);
    EXPECT_TRUE(source->inRange);
    EXPECT_NEAR(volume, 0.25f, 1e-5f);
}

TEST(SoundInstance, MixOfTheSources)
{
    // The summed volume is clamped to 1 before the instance volume scales it: two sources at the
    // camera give 0.8 + 0.8 = 1.6, clamped to 1, x 0.5 = 0.5. For three sources to the right, pans
    // of 0.405 add up to 1.215 and clamp to 1; scaled by the strength they would reach only 0.972.
    // Opposite sides cancel in the pan but still add up in the volume.
    const struct
    {
        const char* name;
        std::vector<hkvVec3> sources;  // radius 100, strength 0.8 each
        float volume, pan;             // of the engine object, instance volume 0.5
    } cases[] = {
        {"two at the camera clamp to 1", {{0, 0, 0}, {0, 0, 0}}, 0.5f, 0.0f},
        {"one at the camera", {{0, 0, 0}}, 0.4f, 0.0f},
        {"three to the right clamp the pan", {{10, 0, 0}, {10, 0, 0}, {10, 0, 0}}, 0.5f, 1.0f},
        {"left and right cancel", {{10, 0, 0}, {-10, 0, 0}}, 0.5f, 0.0f},
        {"all out of hearing", {{0, 300, 0}}, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundScene scene;
        CSoundInstance* instance = scene.Instance(false);
        instance->SetVolume(0.5f);
        instance->SetPitch(1.25f);
        for (const hkvVec3& at : c.sources)
            instance->AddSource(at.x, at.y, at.z, 100.0f, 0.8f);
        instance->Update(scene.camera);
        VFmodSoundObject* object = instance->GetEngineObject();
        EXPECT_NEAR(object->GetVolume(), c.volume, 1e-5f);
        EXPECT_NEAR(object->GetPan(), c.pan, 1e-5f);
        EXPECT_FLOAT_EQ(object->GetPitch(), 1.25f);
        EXPECT_FALSE(object->IsPlaying());  // not looped: plays only when told
    }
}

TEST(SoundInstance, WithoutSourcesTheFieldsPassStraightThrough)
{
    SoundScene scene;
    CSoundInstance* instance = scene.Instance(true);
    instance->SetVolume(0.7f);
    instance->SetPitch(0.5f);
    // A pan set directly on the engine object does not survive: Update writes the centre back when
    // there is no source to pan by.
    instance->GetEngineObject()->SetPan(0.3f);
    instance->Update(scene.camera);
    EXPECT_FLOAT_EQ(instance->GetEngineObject()->GetVolume(), 0.7f);
    EXPECT_FLOAT_EQ(instance->GetEngineObject()->GetPitch(), 0.5f);
    EXPECT_FLOAT_EQ(instance->GetEngineObject()->GetPan(), 0.0f);
    EXPECT_FALSE(instance->IsPlaying());  // looped, but nothing starts it
}

TEST(SoundInstance, LoopedInstanceStartsAndStopsByItself)
{
    SoundScene scene;
    CSoundInstance* instance = scene.Instance(true);
    // Three distances matter here: 2000 m is outside the window, 50 m is audible, and 150 m is
    // inside the window but beyond the radius of 100 m. Both kinds of silence must leave the loop
    // stopped.
    instance->AddSource(0, 2000, 0, 100, 1);  // outside the window
    instance->Update(scene.camera);
    EXPECT_FALSE(instance->IsPlaying());

    PlaceCamera(scene.camera, {0, 1950, 0}, {0, 1, 0});
    instance->Update(scene.camera);
    EXPECT_TRUE(instance->IsPlaying());

    PlaceCamera(scene.camera, {0, 1850, 0}, {0, 1, 0});  // in the window, beyond the radius
    instance->Update(scene.camera);
    EXPECT_FALSE(instance->IsPlaying());
}

TEST(SoundInstance, PlayWithAndWithoutRestart)
{
    // The silent sound objects run on a clock the test drives.
    double now = 0.0;
    SoundScene scene;
    // The clock reads a local variable by reference, so it must be taken out again before the test
    // ends, or the global manager would keep a dangling reference.
    VFmodManager::GlobalManager().SetClockForTests([&now] { return now; });
    CSoundInstance* instance = scene.Instance(false);  // 1 s long

    instance->Play(false, 0.0f);
    now = 0.5;
    // Had this call restarted the sound at 0.9 s, it would have run out at clock time 0.6 and the
    // check at 0.8 would fail.
    instance->Play(false, 0.9f);  // already playing: nothing changes
    now = 0.8;
    EXPECT_TRUE(instance->IsPlaying());  // 0.8 s into the data

    instance->Play(true, 0.9f);  // restarts 0.1 s before the end
    now = 1.0;
    EXPECT_FALSE(instance->IsPlaying());

    instance->Play(false, 0.0f);  // not playing: starts
    EXPECT_TRUE(instance->IsPlaying());
    instance->Stop();
    EXPECT_FALSE(instance->IsPlaying());
    VFmodManager::GlobalManager().SetClockForTests({});
}

TEST(Sound, LoadMakesTheFirstInstanceWithTheInstanceFlags)
{
    const struct
    {
        bool looped;
        int flags;
    } cases[] = {{false, 20}, {true, 17}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.looped);
        SoundScene scene;
        // The load flags and the instance flags are kept apart: 512 comes back unchanged, while
        // the engine object carries the flags chosen by looped.
        ASSERT_TRUE(scene.sound.Load("hum.wav", 512, c.looped));
        EXPECT_EQ(scene.sound.GetLoadFlags(), 512);
        EXPECT_EQ(scene.sound.GetInstanceFlags(), c.flags);
        ASSERT_EQ(scene.sound.GetInstanceCount(), 1);
        CSoundInstance* first = scene.sound.GetFirstInstance();
        EXPECT_EQ(first->GetEngineObject()->GetFlags(), c.flags);
        EXPECT_EQ(first->GetEngineObject()->GetPriority(), 128);
        EXPECT_FALSE(first->IsPlaying());
        EXPECT_FLOAT_EQ(first->GetVolume(), 1.0f);
        EXPECT_FLOAT_EQ(first->GetPitch(), 1.0f);
        CSoundInstance* second = scene.sound.AddInstance(0.5f, 2.0f);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(scene.sound.GetInstance(1), second);
    }
}

// Without a resource there is nothing to play, so adding an instance afterwards yields null as
// well.
TEST(Sound, FailedLoadHasNoInstance)
{
    SoundScene scene;
    EXPECT_FALSE(scene.sound.Load("missing.wav", 0, false));
    EXPECT_EQ(scene.sound.GetResource(), nullptr);
    EXPECT_EQ(scene.sound.GetFirstInstance(), nullptr);
    EXPECT_EQ(scene.sound.AddInstance(1.0f, 1.0f), nullptr);
}

TEST(Sound, InstancesDisposeOfTheirEngineObjects)
{
    SoundScene scene;
    // The manager is global and may already hold objects, so the counts are compared with this
    // starting value.
    const std::size_t before = VFmodManager::GlobalManager().GetObjectCount();
    ASSERT_TRUE(scene.sound.Load("hum.wav", 0, false));
    scene.sound.AddInstance(1.0f, 1.0f);
    // One object belongs to the instance that Load makes and one to the instance added by hand.
    EXPECT_EQ(VFmodManager::GlobalManager().GetObjectCount(), before + 2);
    ASSERT_TRUE(scene.sound.Load("hum.wav", 0, false));  // reload deletes the old instances
    EXPECT_EQ(VFmodManager::GlobalManager().GetObjectCount(), before + 1);
    scene.sound.Clear();
    EXPECT_EQ(VFmodManager::GlobalManager().GetObjectCount(), before);
}
