/*
 * Turns a decoded wave's facts and its device buffer into a playable resource, and passes each
 * request for an instance to the owning manager.
 */
#include "engine/sound/VFmodSoundResource.h"

#include "engine/sound/VFmodManager.h"
#include "engine/sound/VSoundWave.h"

#include <utility>

// The samples are mono, so 44100 of them at 22050 per second give 2 s.
VFmodSoundResource::VFmodSoundResource(VFmodManager& manager, std::string resourceName, int flags,
                                       const VSoundWave& wave, unsigned int deviceBuffer)
    : owner(manager),
      name(std::move(resourceName)),
      loadFlags(flags),
      duration(static_cast<float>(static_cast<double>(wave.samples.size()) / wave.sampleRate)),
      channels(wave.channels),
      sampleRate(wave.sampleRate),
      buffer(deviceBuffer)
{
}

VFmodSoundObject* VFmodSoundResource::CreateInstance(const hkvVec3& position, int flags, int priority)
{
    return owner.CreateObject(*this, position, flags, priority);
}
