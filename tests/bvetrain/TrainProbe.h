// What the reader put into the train's sound slots and car bodies, found
// through the scene manager's caches (the train keeps only instances).
#pragma once

#include "engine/sound/VFmodManager.h"
#include "formats/bve/BveTrainWorld.h"
#include "world/ObjectInstance.h"
#include "world/SoundInstance.h"

#include <string>

// The cached sound whose instance fills the slot; null for an empty slot.
inline const CSound* SlotSound(const CTrain& train, int group, int index)
{
    const CSoundInstance* instance = train.GetSound(group, index);
    const SceneManager& scene = SceneManager::Instance();
    for (int s = 0; instance && s < scene.GetSoundCount(); ++s)
        for (int i = 0; i < scene.GetSound(s)->GetInstanceCount(); ++i)
            if (scene.GetSound(s)->GetInstance(i) == instance)
                return scene.GetSound(s);
    return nullptr;
}

// The slot holds a sound of the file at path (the engine shares one resource
// per path text, so the path is written as the file that named it wrote it).
inline bool SlotHolds(const CTrain& train, int group, int index, const std::string& path)
{
    const CSound* sound = SlotSound(train, group, index);
    return sound && sound->GetResource() &&
           sound->GetResource() == VFmodManager::GlobalManager().LoadSoundResource(path.c_str(), 0);
}

inline bool SoundLooped(const CTrain& train, int group, int index)
{
    const CSound* sound = SlotSound(train, group, index);
    return sound && sound->GetInstanceFlags() == CSound::kLoopedInstanceFlags;
}

// The number of filled slots of all groups.
inline int FilledSoundSlots(const CTrain& train)
{
    int n = 0;
    for (int g = 0; g < CTrain::kSoundGroups; ++g)
        for (int i = 0; i < CTrain::kSoundIndices; ++i)
            n += train.GetSound(g, i) != nullptr;
    return n;
}

// The car's body b is an instance of the object of the file at path.
inline bool BodyIs(const CTrainCar& car, int body, const std::string& path)
{
    const CObject* object = SceneManager::Instance().LoadObject(path.c_str());
    if (!object || body >= car.GetBodyCount())
        return false;
    for (int i = 0; i < object->GetInstanceCount(); ++i)
        if (object->GetInstance(i) == car.GetBody(body))
            return true;
    return false;
}

inline float FrontAxle(const CTrainCar& car) { return car.GetFrontAxle(); }
inline float RearAxle(const CTrainCar& car) { return car.GetRearAxle(); }
