// What the tests read back from the readers' neighbours. The stand-ins of
// formats/own/seam keep their state in the open; when the real GUI manager,
// trains and cars replace them, only these accessors change.
#pragma once

#include "engine/sound/VFmodSoundResource.h"
#include "formats/own/OwnReaderWorld.h"
#include "world/Sound.h"

#include <string>
#include <vector>

// The entries of one language table in order, as "key=text".
inline std::vector<std::string> LanguageTable(int language)
{
    std::vector<std::string> entries;
    const GUIManager& gui = GUIManager::Instance();
    for (int i = 0; i < gui.GetTextCount(language); ++i)
        entries.push_back(std::string(gui.GetEntry(language, i).key.GetBuffer()) + "=" +
                          gui.GetEntry(language, i).text.GetBuffer());
    return entries;
}

inline void SetLanguage(int language) { GUIManager::Instance().SetLanguage(language); }

// The file of the sound in a train's slot, "" when empty; with "+looped"
// when it was loaded looped.
inline std::string SoundSlot(const CTrain& train, int group, int index)
{
    const CSound* sound = train.soundSlots[group][index];
    if (sound == nullptr || sound->GetResource() == nullptr)
        return "";
    const bool looped = sound->GetInstanceFlags() == CSound::kLoopedInstanceFlags;
    return sound->GetResource()->GetName() + (looped ? "+looped" : "");
}

inline const CTrain::SAccelRow& AccelRow(const CTrain& train, int row) { return train.accelTable[row]; }

struct SDelays
{
    float powerDelay[2], powerJerk[2], brakeDelay[2], brakeJerk[2], cylinderMax[2], cylinderDelta[2];
    float deceleration, airBrakeSpeed;
};

inline SDelays Delays(const CTrain& train)
{
    return {{train.powerDelay[0], train.powerDelay[1]},       {train.powerJerk[0], train.powerJerk[1]},
            {train.brakeDelay[0], train.brakeDelay[1]},       {train.brakeJerk[0], train.brakeJerk[1]},
            {train.cylinderMax[0], train.cylinderMax[1]},     {train.cylinderDelta[0], train.cylinderDelta[1]},
            train.deceleration, train.airBrakeSpeed};
}

// The points of a motor curve (kind 0 power, 1 brake) as "speed/volume/pitch".
inline std::vector<std::string> MotorCurve(const CTrain& train, int kind, int motor)
{
    std::vector<std::string> points;
    for (const CTrain::SMotorPoint& p : train.motorCurves[kind][motor])
        points.push_back(std::to_string(p.speed) + "/" + std::to_string(p.volume) + "/" + std::to_string(p.pitch));
    return points;
}

// Total points over every curve of both kinds.
inline int MotorPointCount(const CTrain& train)
{
    int n = 0;
    for (const auto& kind : train.motorCurves)
        for (const auto& curve : kind)
            n += curve.GetCount();
    return n;
}

inline float FrontAxle(const CTrainCar& car) { return car.frontAxle; }
inline float RearAxle(const CTrainCar& car) { return car.rearAxle; }
// Body i of the car is the cached object of that path.
inline bool BodyIs(const CTrainCar& car, int i, const char* path)
{
    return car.GetBodyObject(i) == SceneManager::Instance().LoadObject(path);
}
inline int RouteOffset(const CTrain& train) { return train.routeOffset; }
