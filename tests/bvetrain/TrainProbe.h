// What the reader put into the train and the scene caches, read in one place.
// SEAM: written against the stand-in train and car of formats/bve/seam/.
// When the real CTrain and CTrainCar land, only this header changes (the
// train then needs read access to its parameter records and sound slots).
#pragma once

#include "engine/sound/VFmodManager.h"
#include "formats/bve/BveTrainWorld.h"

#include <string>

// The slot holds a sound of the file at path (the engine shares one resource per file).
inline bool SlotHolds(const CTrain& train, int group, int index, const std::string& path)
{
    const CSound* sound = train.sounds[group][index];
    return sound && sound->GetResource() &&
           sound->GetResource() == VFmodManager::GlobalManager().LoadSoundResource(path.c_str(), 0);
}

inline bool SoundLooped(const CTrain& train, int group, int index)
{
    const CSound* sound = train.sounds[group][index];
    return sound && sound->GetInstanceFlags() == CSound::kLoopedInstanceFlags;
}

// The number of filled slots of all groups.
inline int FilledSoundSlots(const CTrain& train)
{
    int n = 0;
    for (const auto& group : train.sounds)
        for (const CSound* sound : group)
            n += sound != nullptr;
    return n;
}

// The car's body b is the object of the file at path (the scene reads each path once).
inline bool BodyIs(const CTrainCar& car, int body, const std::string& path)
{
    return body < car.bodies.GetCount() && car.bodies[body] == SceneManager::Instance().LoadObject(path.c_str());
}

inline float FrontAxle(const CTrainCar& car) { return car.frontAxle; }
inline float RearAxle(const CTrainCar& car) { return car.rearAxle; }
