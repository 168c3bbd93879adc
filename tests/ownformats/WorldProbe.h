// What the tests read back from the readers' neighbours, through the public
// read access of the GUI manager, the settings, trains, cars, objects and
// sounds: short texts and plain records that the cases compare.
#pragma once

#include "engine/sound/VFmodSoundObject.h"
#include "engine/sound/VFmodSoundResource.h"
#include "formats/own/OwnReaderWorld.h"
#include "sim/GameController.h"
#include "world/Object.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"

#include <string>
#include <vector>

// The entries of one language table in order, as "key=text".
inline std::vector<std::string> LanguageTable(int language)
{
    std::vector<std::string> entries;
    const GUIManager& gui = GUIManager::Instance();
    for (int i = 0; i < gui.GetTextCount(language); ++i)
    {
        const GUIManager::SLocalizeText* entry = gui.GetTextEntry(language, i);
        entries.push_back(std::string(entry->key.GetBuffer()) + "=" + entry->text.GetBuffer());
    }
    return entries;
}

// The settings' language, which the GUI manager's look-up reads.
inline void SetLanguage(int language) { GameController::Instance().GetSettings()->language = language; }

// The file of the sound in a train's slot, "" when empty; with "+looped"
// when its instance loops.
inline std::string SoundSlot(const CTrain& train, int group, int index)
{
    const CSoundInstance* instance = train.GetSound(group, index);
    const VFmodSoundObject* object = instance ? instance->GetEngineObject() : nullptr;
    if (object == nullptr || object->GetResource() == nullptr)
        return "";
    return object->GetResource()->GetName() + (object->IsLooped() ? "+looped" : "");
}

inline CTrain::SAccelRow AccelRow(const CTrain& train, int row) { return train.GetNotchAcceleration(row); }

struct SDelays
{
    float powerDelay[2], powerJerk[2], brakeDelay[2], brakeJerk[2], cylinderMax[2], cylinderDelta[2];
    float deceleration, airBrakeSpeed;
};

inline SDelays Delays(const CTrain& train)
{
    return {{train.GetPowerDelayUp(), train.GetPowerDelayDown()},
            {train.GetPowerJerkUp(), train.GetPowerJerkDown()},
            {train.GetBrakeDelayUp(), train.GetBrakeDelayDown()},
            {train.GetBrakeJerkUp(), train.GetBrakeJerkDown()},
            {train.GetCylinderServiceMax(), train.GetCylinderEmergencyMax()},
            {train.GetCylinderUpRate(), train.GetCylinderDownRate()},
            train.GetMaxDeceleration(),
            train.GetAirBrakeSpeed()};
}

// The points of a motor curve (kind 0 power, 1 brake) as "speed/volume/pitch".
inline std::vector<std::string> MotorCurve(const CTrain& train, int kind, int motor)
{
    std::vector<std::string> points;
    for (const CTrain::SMotorPoint& p : train.GetMotorCurve(kind, motor))
        points.push_back(std::to_string(p.speed) + "/" + std::to_string(p.volume) + "/" + std::to_string(p.pitch));
    return points;
}

// Total points over every curve of both kinds.
inline int MotorPointCount(const CTrain& train)
{
    int n = 0;
    for (int kind = 0; kind < 2; ++kind)
        for (int motor = 0; motor < CTrain::kSoundIndices; ++motor)
            n += train.GetMotorCurve(kind, motor).GetCount();
    return n;
}

inline float FrontAxle(const CTrainCar& car) { return car.GetFrontAxle(); }
inline float RearAxle(const CTrainCar& car) { return car.GetRearAxle(); }

// Body i of the car is an instance of the cached object of that path.
inline bool BodyIs(const CTrainCar& car, int i, const char* path)
{
    const CObject* object = SceneManager::Instance().LoadObject(path);
    if (object == nullptr)
        return false;
    for (int k = 0; k < object->GetInstanceCount(); ++k)
        if (object->GetInstance(k) == car.GetBody(i))
            return true;
    return false;
}

// The timetable shift of a train, s: its first stop's arrival against the
// station's own; "-" for a train without stops, which shows no shift.
inline std::string RouteOffset(const CTrain& train)
{
    const CTrain::SStop* stop = train.GetStop(0);
    return stop ? std::to_string(stop->arrival - stop->station->arrival) : "-";
}
