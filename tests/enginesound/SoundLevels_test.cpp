// Volume, pan and pitch of a sound object, measured on the loopback mix of a
// 440 Hz sine.
#include "SoundTestSupport.h"

namespace soundtest {
namespace {

// Checks volume, pan and pitch by rendering a sine and measuring its level, channel share or zero
// crossings. PlaySine loads a new resource, applies the setting before Play and renders; the
// object is disposed on return, so the next row's mix holds one sine again. The last test renders
// nothing and compares the getters with what was set.
class SoundLevels : public LoopbackTest
{
protected:
    // Mixes a looped 440 Hz sine set up by configure, from its start.
    template <typename Configure>
    Mix PlaySine(Configure configure, double seconds)
    {
        VFmodSoundResource* resource = Load(Sine(440.0, 1.0));
        EXPECT_NE(resource, nullptr);
        // EXPECT lets a function with a return value go on after a failure, so null is handled
        // here; the empty mix measures 0 for level and frequency.
        if (!resource)
            return {};
        ObjectPtr object = Instance(resource, LoopedFlags);
        configure(*object);
        object->Play();
        return Render(seconds);
    }
};

TEST_F(SoundLevels, VolumeScalesTheLevelLinearly)
{
    const Mix full = PlaySine([](VFmodSoundObject&) {}, 0.1);
    const double fullLevel = full.Rms(2, 0.02, 0.1);
    // The rows divide by this level, so a silent reference must end the test here.
    ASSERT_GT(fullLevel, 0.1);

    const struct { float volume; double levelRatio; } rows[] = {
        {0.5f, 0.5},    // -6 dB
        {0.25f, 0.25},  // -12 dB
        {0.0f, 0.0},
        {-1.0f, 0.0},   // counts as 0
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.volume);
        const Mix mix = PlaySine([&](VFmodSoundObject& o) { o.SetVolume(row.volume); }, 0.1);
        EXPECT_NEAR(mix.Rms(2, 0.02, 0.1) / fullLevel, row.levelRatio, 0.005);
    }
}

TEST_F(SoundLevels, PanMovesTheEnergyBetweenTheChannels)
{
    const struct { float pan; double rightShare; } rows[] = {
        {-1.0f, 0.0},  // all left
        {1.0f, 1.0},   // all right
        {0.0f, 0.5},   // centred
        {3.0f, 1.0},   // clamped to +1
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pan);
        const Mix mix = PlaySine([&](VFmodSoundObject& o) { o.SetPan(row.pan); }, 0.1);
        // Squared RMS is power, so equal channels give a share of 0.5 whatever the overall level.
        const double left = std::pow(mix.Rms(0, 0.02, 0.1), 2);
        const double right = std::pow(mix.Rms(1, 0.02, 0.1), 2);
        ASSERT_GT(left + right, 0.0);
        EXPECT_NEAR(right / (left + right), row.rightShare, 0.01);
    }
}

TEST_F(SoundLevels, PitchScalesTheFrequency)
{
    const struct { float pitch; double frequency; } rows[] = {
        {1.0f, 440.0},
        {2.0f, 880.0},  // an octave up
        {0.5f, 220.0},  // an octave down
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pitch);
        const Mix mix = PlaySine([&](VFmodSoundObject& o) { o.SetPitch(row.pitch); }, 0.5);
        // Over 0.4 s one sign change counts for 1.25 Hz, well inside the 1.5 % allowed: 3.3 Hz at
        // 220.
        EXPECT_NEAR(mix.Frequency(0.05, 0.45), row.frequency, row.frequency * 0.015);
    }
}

TEST_F(SoundLevels, SettingsAreKeptAsGivenOrClamped)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.1));
    ASSERT_NE(resource, nullptr);
    ObjectPtr object = Instance(resource, OnceFlags);
    EXPECT_EQ(object->GetVolume(), 1.0f);  // the defaults
    EXPECT_EQ(object->GetPitch(), 1.0f);
    EXPECT_EQ(object->GetPan(), 0.0f);
    object->SetVolume(0.3f);
    object->SetPitch(-2.0f);
    object->SetPan(-7.0f);
    EXPECT_EQ(object->GetVolume(), 0.3f);
    EXPECT_EQ(object->GetPitch(), 0.0f);
    EXPECT_EQ(object->GetPan(), -1.0f);
    // NaN compares false with both limits, so it needs its own outcome: centred.
    object->SetPan(std::nanf(""));
    EXPECT_EQ(object->GetPan(), 0.0f);
}

} // namespace
} // namespace soundtest
