// One loaded sound file of the engine's sound plug-in: the decoded wave held
// by the audio device (mono, see VSoundWave.h), and the factory of the sound
// objects that play it. Resources are made, cached and freed only by
// VFmodManager; the game never deletes one.
#pragma once

#include "engine/math/hkvVec3.h"

#include <string>

class VFmodManager;
class VFmodSoundObject;
struct VSoundWave;

class VFmodSoundResource
{
public:
    // A new sound object playing this resource, stopped, at full volume,
    // pitch 1 and centred. Bit 0 of flags (VFMOD_FLAG_LOOPED) loops it; the
    // other bits are kept for GetFlags. position and priority are kept too:
    // the game pans and attenuates sounds itself, so neither changes what is
    // heard. Never null: without a device (or with every device source in
    // use) the object runs silent. The object lives until its DisposeObject.
    VFmodSoundObject* CreateInstance(const hkvVec3& position, int flags, int priority);

    float GetDuration() const { return duration; }  // s, of the data at pitch 1
    int GetChannels() const { return channels; }     // in the file; played as mono
    int GetSampleRate() const { return sampleRate; } // frames per second
    const std::string& GetName() const { return name; }  // as given to the load
    int GetLoadFlags() const { return loadFlags; }

private:
    friend class VFmodManager;
    VFmodSoundResource(VFmodManager& owner, std::string name, int loadFlags, const VSoundWave& wave,
                       unsigned int buffer);

    VFmodManager& owner;   // the manager that made it
    std::string name;      // as given to the load
    int loadFlags;         // as given to the load
    float duration;        // s
    int channels;          // in the file
    int sampleRate;        // frames per second
    unsigned int buffer;   // device buffer; 0 when silent
};
