// SEAM: the stand-ins' few behaviours (see BveTrainSeam.h).
#include "formats/bve/seam/BveTrainSeam.h"

#include "engine/file/VFileAccessManager.h"

namespace bvetrainseam {

CTrain::~CTrain()
{
    for (CTrainCar* car : cars)
        delete car;
}

CTrainCar* CTrain::AddCar()
{
    CTrainCar* car = new CTrainCar();
    cars.PushBack(car);
    return car;
}

CTrainCar* CTrain::GetCar(int i) const
{
    return i >= 0 && i < cars.GetCount() ? cars[i] : nullptr;
}

void CTrain::SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e)
{
    if (row >= 0 && row < kAccelRows)
        accelTable[row] = {a0, a1, v1, v2, e};
}

bool CTrain::SetSound(int group, int index, CSound* sound)
{
    if (!sound || group < 0 || group >= kSoundGroups || index < 0 || index >= kSoundIndices)
        return false;
    sounds[group][index] = sound;
    return true;
}

void CTrain::AddMotorPoint(int kind, int index, const SMotorPoint& point)
{
    if (index < 0 || index >= kSoundIndices)
        return;
    if (kind == 0)
        powerMotorCurves[index].PushBack(point);
    else if (kind == 1)
        brakeMotorCurves[index].PushBack(point);
}

SceneManager& SceneManager::Instance()
{
    static SceneManager instance;
    return instance;
}

bool SceneManager::FileOpens(const String& path)
{
    IVFileInStream* stream = Vision::File.Open(path.GetBuffer());
    if (!stream)
        return false;
    stream->Close();
    return true;
}

CSound* SceneManager::LoadSound(const String& path, int flags, bool looped)
{
    String key(path);
    key.MakeLower();
    if (!looped)
        for (const SSoundResource& entry : sounds)
            if (!entry.sound->looped && entry.flags == flags && entry.sound->path.Equals(key.GetBuffer(), 0))
                return entry.sound;
    if (!FileOpens(key))
        return nullptr;
    CSound* sound = new CSound();
    sound->path = key;
    sound->looped = looped;
    sounds.PushBack({sound, flags});
    return sound;
}

CObject* SceneManager::LoadObject(const String& path)
{
    String key(path);
    key.MakeLower();
    for (CObject* object : objects)
        if (object->path.Equals(key.GetBuffer(), 0))
            return object;
    if (!FileOpens(key))
        return nullptr;
    CObject* object = new CObject();
    object->path = key;
    objects.PushBack(object);
    return object;
}

void SceneManager::Unload()
{
    for (const SSoundResource& entry : sounds)
        delete entry.sound;
    for (CObject* object : objects)
        delete object;
    sounds.Release();
    objects.Release();
}

}  // namespace bvetrainseam
