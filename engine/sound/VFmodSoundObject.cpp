/*
 * Runs one voice either on an OpenAL source or, when source is 0, on a clock that computes how far
 * the sound would have got. Play stops whatever ran before, then starts at once or, during the
 * pause of all sounds, leaves a deferred start for ReleaseFromPause. The started flag records what
 * the game asked for and outlasts a natural end, so IsPlaying also asks the source or the clock.
 */
#include "engine/sound/VFmodSoundObject.h"

#include "engine/sound/VFmodManager.h"
#include "engine/sound/VFmodSoundResource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace {

ALint SourceState(unsigned int source)
{
    // The preset value makes a source whose state cannot be read count as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A not-a-number setting counts as the floor, as a negative one does.
float AtLeast(float floor, float value) { return value > floor ? value : floor; }

} // namespace

VFmodSoundObject::VFmodSoundObject(VFmodManager& manager, VFmodSoundResource& playedResource,
                                   unsigned int deviceSource, const hkvVec3& at, int instanceFlags,
                                   int instancePriority)
    : owner(manager),
      resource(&playedResource),
      source(deviceSource),
      position(at),
      flags(instanceFlags),
      priority(instancePriority)
{
    if (source == 0)
        return;
    alSourcei(source, AL_LOOPING, IsLooped() ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcef(source, AL_PITCH, pitch);
    PushPan();
}

void VFmodSoundObject::Play(float startTime)
{
    if (!resource)
        return;
    const double duration = resource->GetDuration();  // > 0: a resource has a frame
    double start = (std::isfinite(startTime) && startTime > 0.0f) ? startTime : 0.0;
    // Stopping comes before the range check, so a non-looped sound told to start past its end also
    // ends what was playing. A looped one wraps instead: 2.5 s into 1 s of data starts at 0.5 s.
    Stop();
    if (IsLooped())
        start = std::fmod(start, duration);
    else if (start >= duration)
        return;
    started = true;
    if (owner.IsPausedAll()) {
        deferred = true;
        deferredStart = start;
        return;
    }
    StartNow(start);
}

void VFmodSoundObject::StartNow(double startTime)
{
    if (source == 0) {
        RestartClock(startTime);
        return;
    }
    // The offset of a stopped source is taken by the next play, so no sample
    // before startTime is ever mixed.
    alSourceStop(source);
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(startTime));
    alSourcePlay(source);
}

void VFmodSoundObject::Stop()
{
    started = false;
    deferred = false;
    clockRunning = false;
    if (source != 0)
        alSourceStop(source);
}

bool VFmodSoundObject::IsPlaying() const
{
    if (!started)
        return false;
    if (deferred)
        return true;
    if (source != 0) {
        const ALint state = SourceState(source);
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    // A looped sound's clock position is never wrapped and grows past the duration, so looping is
    // tested first.
    return resource && (IsLooped() || ClockPosition() < resource->GetDuration());
}

void VFmodSoundObject::SetVolume(float value)
{
    volume = AtLeast(0.0f, value);
    if (source != 0)
        alSourcef(source, AL_GAIN, volume);
}

void VFmodSoundObject::SetPitch(float value)
{
    // Without the new anchor the new rate would apply to time already played. After 2 s at pitch
    // 1, a change to 2 and one more second give 2 + 1 * 2 = 4 s, not 3 * 2 = 6 s.
    if (clockRunning)
        RestartClock(ClockPosition());  // the time played so far ran at the old rate
    pitch = AtLeast(0.0f, value);
    if (source != 0)
        alSourcef(source, AL_PITCH, pitch);
}

void VFmodSoundObject::SetPan(float value)
{
    // A clamp lets not-a-number through, so that is caught first; the range also keeps the square
    // root in PushPan real.
    pan = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    if (source != 0)
        PushPan();
}

void VFmodSoundObject::PushPan()
{
    // A point on the unit circle in front of the listener: x is the side, so
    // the stereo split follows pan while the distance (and loudness) stays 1.
    alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

void VFmodSoundObject::DisposeObject()
{
    Stop();
    owner.FreeObject(*this);  // deletes this
}

void VFmodSoundObject::HoldForPause()
{
    if (!started || deferred)
        return;
    if (source != 0) {
        // Only a sounding source is paused. One that has reached its end stays stopped, so the
        // release leaves it alone.
        if (SourceState(source) == AL_PLAYING)
            alSourcePause(source);
        return;
    }
    // The position must be read before the clock stops, because a stopped clock reports
    // clockStart.
    clockStart = ClockPosition();
    clockRunning = false;
}

void VFmodSoundObject::ReleaseFromPause()
{
    if (!started)
        return;
    if (deferred) {
        deferred = false;
        StartNow(deferredStart);
        return;
    }
    if (source != 0) {
        // Playing a stopped source would start it from the beginning, so a sound that ended before
        // the pause is not played again.
        if (SourceState(source) == AL_PAUSED)
            alSourcePlay(source);
        return;
    }
    RestartClock(clockStart);
}

void VFmodSoundObject::Detach()
{
    // With the source at 0 later setters only store their values, and with no resource Play
    // returns at once.
    Stop();
    owner.ReleaseSource(source);
    source = 0;
    resource = nullptr;
}

double VFmodSoundObject::ClockPosition() const
{
    if (!clockRunning)
        return clockStart;
    // Started at 1 s with pitch 0.5, the sound is at 1 + 4 * 0.5 = 3 s after four seconds.
    return clockStart + (owner.ClockSeconds() - clockAnchor) * pitch;
}

void VFmodSoundObject::RestartClock(double startTime)
{
    clockStart = startTime;
    clockAnchor = owner.ClockSeconds();
    clockRunning = true;
}
