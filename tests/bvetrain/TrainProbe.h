// What the reader put into the train and the scene caches, read in one place.
// SEAM: written against the stand-ins of formats/bve/seam/. When the real
// CTrain, CTrainCar and SceneManager land, only this header changes (the
// train then needs read access to its parameter records and sound slots).
#pragma once

#include "formats/bve/BveTrainWorld.h"

#include <string>

// The lower-cased path of the sound in a slot; empty for an empty slot.
inline std::string SoundPath(const CTrain& train, int group, int index)
{
    const CSound* sound = train.sounds[group][index];
    return sound ? sound->path.GetBuffer() : "";
}

inline bool SoundLooped(const CTrain& train, int group, int index)
{
    const CSound* sound = train.sounds[group][index];
    return sound && sound->looped;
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

// The lower-cased object path of a car's body; empty when there is none.
inline std::string BodyPath(const CTrainCar& car, int body)
{
    return body < car.bodies.GetCount() ? car.bodies[body]->path.GetBuffer() : "";
}

inline float FrontAxle(const CTrainCar& car) { return car.frontAxle; }
inline float RearAxle(const CTrainCar& car) { return car.rearAxle; }
