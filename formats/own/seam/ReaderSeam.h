// SEAM: stand-ins for the neighbours the own readers fill while those are
// still on other branches: the GUI manager's language tables and loading
// image, trains and cars, and the map reader. Each carries only the operations the readers call, under the
// same names and signatures as the real types, plus plain state that the
// tests read through tests/ownformats/WorldProbe.h. formats/own/OwnReaderWorld.h is the one
// place that includes this; the lead swaps it for the real headers and
// deletes this folder when gui/, sim/ and world/ are on main.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec3.h"
#include "parser/CSimpleParser.h"
#include "world/TrackManager.h"

#include <cstdint>

class CObject;
class CSound;
class VTextureObject;

class GUIManager
{
public:
    static constexpr int kLanguageCount = 3;  // 0 English, 1 Korean, 2 German

    struct SLocalizeText
    {
        String key;   // compared exactly
        String text;  // may be empty
    };

    static GUIManager& Instance();

    void ClearTexts();
    // Appends; a language outside 0..2 adds nothing.
    void AddText(int language, const String& key, const String& text);
    // First entry of the key in the current language, else in English; null
    // when neither has it.
    const char* GetText(const char* key) const;
    void SetLoadingImage(VTextureObject* texture) { loadingImage = texture; }
    VTextureObject* GetLoadingImage() const { return loadingImage; }

    // Stand-in for the settings' language.
    void SetLanguage(int value) { language = value; }
    int GetTextCount(int table) const { return texts[table].GetCount(); }
    const SLocalizeText& GetEntry(int table, int i) const { return texts[table][i]; }

private:
    const char* FindText(int table, const char* key) const;

    Array<SLocalizeText> texts[kLanguageCount];  // by language index
    VTextureObject* loadingImage = nullptr;      // not owned
    int language = 0;                            // stand-in settings language
};

class CTrainCar
{
public:
    void SetLength(float metres) { length = metres; }
    float GetLength() const { return length; }
    void SetAxles(float front, float rear) { frontAxle = front; rearAxle = rear; }
    void SetDriverPosition(float x, float y, float z) { driverPosition = hkvVec3(x, y, z); }
    hkvVec3 GetDriverPosition() const { return driverPosition; }
    void AddBody(CObject* object);  // null does nothing
    int GetBodyCount() const { return bodies.GetCount(); }
    CObject* GetBodyObject(int i) const { return bodies[i]; }

    float frontAxle = 0.0f;  // m
    float rearAxle = 0.0f;   // m

private:
    float length = 0.0f;      // m
    hkvVec3 driverPosition;   // m, car coordinates
    Array<CObject*> bodies;   // not owned
};

class CTrain
{
public:
    static constexpr int kAccelRows = 8;
    static constexpr int kSoundGroups = 25;
    static constexpr int kSoundIndices = 25;

    enum ESoundGroup
    {
        Motor = 0,
        Run = 1,
        Flange = 2,
        SwitchSound = 3,
        AirBrakeRelease = 4,
        AirBrakeReleaseFull = 5,
        AirBrakeReleaseHigh = 6,
        DoorLeftOpen = 7,
        DoorLeftClose = 8,
        DoorRightOpen = 9,
        DoorRightClose = 10,
        Klaxon = 11,
        Noise = 12,
        ReverserUp = 13,
        ReverserDown = 14,
        PowerNotchUp = 15,
        PowerNotchDown = 16,
        PowerNotchMax = 17,
        PowerNotchMin = 18,
        BrakeNotchUp = 19,
        BrakeNotchDown = 20,
        BrakeNotchMax = 21,
        BrakeNotchMin = 22,
        Lamp = 23,
        Buzzer = 24
    };

    struct SMotorPoint
    {
        float speed;   // km/h
        float volume;  // 0..1
        float pitch;   // factor
    };

    struct SAccelRow
    {
        float a0, a1, v1, v2, e;  // km/h/s, km/h/s, km/h, km/h, exponent
    };

    explicit CTrain(const String& trainName);
    ~CTrain();
    CTrain(const CTrain&) = delete;
    CTrain& operator=(const CTrain&) = delete;

    CTrainCar* AddCar();
    CTrainCar* GetCar(int i) const;  // null outside the cars
    int GetCarCount() const { return cars.GetCount(); }
    const String& GetName() const { return name; }

    void SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e);  // rows outside 0..7 ignored
    void SetDeceleration(float value) { deceleration = value; }
    void SetPowerNotchCount(int count) { powerNotchCount = count; }
    void SetPowerDelay(float up, float down) { powerDelay[0] = up; powerDelay[1] = down; }
    void SetPowerJerk(float up, float down) { powerJerk[0] = up; powerJerk[1] = down; }
    void SetBrakeNotchCount(int count) { brakePositions = count + 1; }
    void SetBrakeDelay(float up, float down) { brakeDelay[0] = up; brakeDelay[1] = down; }
    void SetBrakeJerk(float up, float down) { brakeJerk[0] = up; brakeJerk[1] = down; }
    void SetCylinderDelta(float up, float down) { cylinderDelta[0] = up; cylinderDelta[1] = down; }
    void SetAirBrakeSpeed(float value) { airBrakeSpeed = value; }
    void SetCylinderMax(float service, float emergency) { cylinderMax[0] = service; cylinderMax[1] = emergency; }
    int GetPowerNotchCount() const { return powerNotchCount; }
    int GetMaxBrakeNotch() const { return brakePositions; }

    // False for a null sound or a slot outside 25 x 25.
    bool SetSound(int group, int index, CSound* sound);
    // Indices outside 0..24 and kinds other than 0 and 1 are ignored.
    void AddMotorPoint(int kind, int index, const SMotorPoint& point);

    void SetAI(bool value) { ai = value; }
    bool IsAI() const { return ai; }
    // Takes the track's stations as stops with times shifted by offset s;
    // the number of stops (0 for a null track).
    int SetRoute(CTrack* route, int offset);
    CTrack* GetTrack() const { return track; }

    // Stand-in state for the tests.
    SAccelRow accelTable[kAccelRows] = {};
    float deceleration = 0.0f;
    float powerDelay[2] = {};
    float powerJerk[2] = {};
    float brakeDelay[2] = {};
    float brakeJerk[2] = {};
    float cylinderDelta[2] = {};
    float cylinderMax[2] = {};
    float airBrakeSpeed = 0.0f;
    CSound* soundSlots[kSoundGroups][kSoundIndices] = {};
    Array<SMotorPoint> motorCurves[2][kSoundIndices];  // [kind][motor]
    int routeOffset = 0;                                // s, of the last SetRoute

private:
    String name;
    Array<CTrainCar*> cars;  // owned
    int powerNotchCount = 0;
    int brakePositions = 0;
    bool ai = false;
    CTrack* track = nullptr;  // not owned
};

class TrainManager
{
public:
    static TrainManager& Instance();
    void Init() { playerTrain = nullptr; }
    void Clear();
    CTrain* CreateTrain(const String& name);
    void SetPlayerTrain(CTrain* train) { playerTrain = train; }
    CTrain* GetPlayerTrain() const { return playerTrain; }
    int GetTrainCount() const { return trains.GetCount(); }
    CTrain* GetTrain(int i) const { return i < 0 || i >= trains.GetCount() ? nullptr : trains[i]; }

private:
    Array<CTrain*> trains;  // owned
    CTrain* playerTrain = nullptr;
};

// The map reader: here it only opens the file, reporting "File does not
// exist." when it cannot, and records the call.
class CMoxMapParser : public CSimpleParser
{
public:
    bool Load(const char* mapPath, const Array<String>& defines);

    static String lastPath;             // path of the last Load
    static Array<String> lastDefines;   // defines of the last Load
    static int loads;                   // Load calls since start-up
};
