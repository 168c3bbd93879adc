// SEAM: stand-ins for CTrain and CTrainCar while their branch is not merged
// (see formats/bve/BveTrainWorld.h).
// They carry the operations the BVE train folder reader calls, with the real
// names and argument meanings (the jerk factor 0.036, the added emergency
// brake position, rows outside 0..7 ignored, a null sound or body changing
// nothing), and keep their state in public records for the tests. They live
// in a namespace of their own so they never collide with the real types.
#pragma once

#include "core/Array.h"
#include "engine/math/hkvVec3.h"

class CObject;
class CSound;

namespace bvetrainseam {

class CTrainCar
{
public:
    void SetLength(float metres) { length = metres; }
    float GetLength() const { return length; }
    void SetAxles(float front, float rear) { frontAxle = front; rearAxle = rear; }
    void SetDriverPosition(float x, float y, float z) { driverPosition = hkvVec3(x, y, z); }
    hkvVec3 GetDriverPosition() const { return driverPosition; }
    // Null does nothing.
    void AddBody(CObject* object)
    {
        if (object)
            bodies.PushBack(object);
    }
    int GetBodyCount() const { return bodies.GetCount(); }

    float length = 0.0f;            // m
    float frontAxle = 0.0f;         // m ahead of the centre
    float rearAxle = 0.0f;          // m behind the centre
    hkvVec3 driverPosition;         // m, car coordinates
    Array<CObject*> bodies;         // the objects of the bodies, in order; not owned
};

class CTrain
{
public:
    static constexpr int kAccelRows = 8;     // traction rows of power notches 1..8
    static constexpr int kSoundGroups = 25;  // sound groups
    static constexpr int kSoundIndices = 25; // slots per group, motor curves per kind

    enum ESoundGroup
    {
        Motor = 0, Run = 1, Flange = 2, SwitchSound = 3, AirBrakeRelease = 4, AirBrakeReleaseFull = 5,
        AirBrakeReleaseHigh = 6, DoorLeftOpen = 7, DoorLeftClose = 8, DoorRightOpen = 9, DoorRightClose = 10,
        Klaxon = 11, Noise = 12, ReverserUp = 13, ReverserDown = 14, PowerNotchUp = 15, PowerNotchDown = 16,
        PowerNotchMax = 17, PowerNotchMin = 18, BrakeNotchUp = 19, BrakeNotchDown = 20, BrakeNotchMax = 21,
        BrakeNotchMin = 22, Lamp = 23, Buzzer = 24
    };

    struct SMotorPoint
    {
        float speed;   // km/h
        float volume;  // factor
        float pitch;   // factor
    };

    struct SAccelRow
    {
        float a0, a1, v1, v2, e;  // km/h/s, km/h/s, km/h, km/h, exponent
    };

    CTrain() = default;
    ~CTrain();
    CTrain(const CTrain&) = delete;
    CTrain& operator=(const CTrain&) = delete;

    CTrainCar* AddCar();             // appended at the rear; never null
    CTrainCar* GetCar(int i) const;  // null outside 0..count-1
    int GetCarCount() const { return cars.GetCount(); }

    void SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e);  // rows outside 0..7 ignored
    void SetDeceleration(float value) { maxDeceleration = value; }
    void SetPowerNotchCount(int count) { powerNotchCount = count; }
    void SetPowerDelay(float up, float down) { powerDelayUp = up; powerDelayDown = down; }
    void SetPowerJerk(float up, float down) { powerJerkUp = up * 0.036f; powerJerkDown = down * 0.036f; }
    void SetBrakeNotchCount(int count) { brakePositions = count + 1; }
    void SetBrakeDelay(float up, float down) { brakeDelayUp = up; brakeDelayDown = down; }
    void SetBrakeJerk(float up, float down) { brakeJerkUp = up * 0.036f; brakeJerkDown = down * 0.036f; }
    void SetCylinderDelta(float up, float down) { cylinderUpRate = up; cylinderDownRate = down; }
    void SetAirBrakeSpeed(float value) { airBrakeSpeed = value; }
    void SetCylinderMax(float service, float emergency) { cylinderServiceMax = service; cylinderEmergencyMax = emergency; }
    int GetPowerNotchCount() const { return powerNotchCount; }
    int GetMaxBrakeNotch() const { return brakePositions; }

    // False for a null sound or a slot outside 25 x 25, which change nothing.
    bool SetSound(int group, int index, CSound* sound);
    // kind 0 power, 1 brake; other kinds and indices outside 0..24 ignored.
    void AddMotorPoint(int kind, int index, const SMotorPoint& point);

    Array<CTrainCar*> cars;                       // owned, from the front
    SAccelRow accelTable[kAccelRows] = {};        // traction rows of notches 1..8
    float maxDeceleration = 0.0f;                 // km/h/s
    float powerDelayUp = 0.0f, powerDelayDown = 0.0f;  // s
    float brakeDelayUp = 0.0f, brakeDelayDown = 0.0f;  // s
    float powerJerkUp = 0.0f, powerJerkDown = 0.0f;    // km/h/s per s
    float brakeJerkUp = 0.0f, brakeJerkDown = 0.0f;    // km/h/s per s
    float airBrakeSpeed = 0.0f;                   // km/h
    float cylinderServiceMax = 0.0f, cylinderEmergencyMax = 0.0f;  // pressure
    float cylinderUpRate = 0.0f, cylinderDownRate = 0.0f;          // pressure per s
    int powerNotchCount = 0;                      // power notches
    int brakePositions = 0;                       // service notches + 1
    CSound* sounds[kSoundGroups][kSoundIndices] = {};  // the sound put in each slot; not owned
    Array<SMotorPoint> powerMotorCurves[kSoundIndices];  // per motor index
    Array<SMotorPoint> brakeMotorCurves[kSoundIndices];  // per motor index
};

}  // namespace bvetrainseam
