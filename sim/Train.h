// One train: its cars, its place on a track, its timetable, traction and
// brake parameters, the driver's handles, doors, sounds, run state and the
// automatic driver. Speeds are km/h, accelerations km/h/s, jerks km/h/s per
// second, positions m along the track (double), times s. All per-frame
// arithmetic is single precision except the position and distances from it.
// The train owns its cars; tracks, stations, events, bodies and sound
// instances belong to others and outlive it.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "world/Track.h"

#include <cstdint>

class CSound;
class CSoundInstance;
class CTrainCar;

class CTrain
{
public:
    static constexpr int kAccelRows = 8;     // traction rows of power notches 1..8
    static constexpr int kSoundGroups = 25;  // CTrain::ESoundGroup
    static constexpr int kSoundIndices = 25; // slots per group
    static constexpr int kCarGroups = 13;    // groups 0..12 sound from the cars
    static constexpr int kEventTypes = 8;    // CTrack::EEventType

    enum ERunState
    {
        Waiting = 0,    // before the first arrival
        AtStation = 1,  // dwelling
        Running = 2,    // to the next stop
        Finished = 3    // timetable done
    };

    enum EMessage
    {
        None = 0,
        Arrived = 1,
        Departed = 2,
        LimitChanged = 3
    };

    enum EDoorState
    {
        Open = 0,
        Opening = 1,
        Closed = 2,
        Closing = 3
    };

    enum ESoundGroup
    {
        Motor = 0,               // car: motor sound i, driven by the motor curves
        Run = 1,                 // car: running sound i, chosen per car by RunSound events
        Flange = 2,              // car: flange sound i, chosen by FlangeSound events
        SwitchSound = 3,         // car: index 0, wheels over a switch
        AirBrakeRelease = 4,     // car: brake-cylinder release
        AirBrakeReleaseFull = 5, // car: the last second of a full release
        AirBrakeReleaseHigh = 6, // car: the emergency brake
        DoorLeftOpen = 7,        // car
        DoorLeftClose = 8,       // car
        DoorRightOpen = 9,       // car
        DoorRightClose = 10,     // car
        Klaxon = 11,             // car: 0 klaxon, 1 horn, 2 unused
        Noise = 12,              // car: background noise, kept playing
        ReverserUp = 13,         // cab
        ReverserDown = 14,       // cab
        PowerNotchUp = 15,       // cab
        PowerNotchDown = 16,     // cab
        PowerNotchMax = 17,      // cab
        PowerNotchMin = 18,      // cab
        BrakeNotchUp = 19,       // cab
        BrakeNotchDown = 20,     // cab
        BrakeNotchMax = 21,      // cab
        BrakeNotchMin = 22,      // cab
        Lamp = 23,               // cab: 0 the departure and limit chime
        Buzzer = 24              // cab: unused by the game
    };

    struct SStop
    {
        CTrack::SStation* station;  // of the train's track; not owned
        int arrival;                // s of the day, offset included
        int departure;              // s of the day, offset included
    };

    struct SRunState
    {
        int state;                 // ERunState
        int message;               // EMessage of this frame
        SStop* stop;               // the stop the train is at or heading for; null before the first station update
        int stopIndex;             // index of that stop
        double stopDistance;       // stop position - train position, m
        float arrivalIn;           // arrival time - play time, s (negative when late)
        float dwellLeft;           // remaining dwell, s
        int limit;                 // current speed limit, km/h; 0 = none
        int nextLimit;             // limit of the next limit event ahead, km/h
        double nextLimitDistance;  // distance to it, m
    };

    struct SAICommands
    {
        int reverser;   // -1, 0, 1
        int power;      // power notch
        int brake;      // brake position
        int leftDoor;   // target state: 0 open, 2 closed
        int rightDoor;  // target state: 0 open, 2 closed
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

    explicit CTrain(const String& name);
    ~CTrain();
    CTrain(const CTrain&) = delete;
    CTrain& operator=(const CTrain&) = delete;

    // Structure.
    CTrainCar* AddCar();                 // appended at the rear; never null
    CTrainCar* GetCar(int i) const;      // null outside 0..count-1
    int GetCarCount() const { return cars.GetCount(); }
    const String& GetName() const { return name; }

    // Parameters (the train readers).
    void SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e);  // rows outside 0..7 ignored
    void SetDeceleration(float value) { maxDeceleration = value; }
    void SetPowerNotchCount(int count) { powerNotchCount = count; }
    void SetPowerDelay(float up, float down) { powerDelayUp = up; powerDelayDown = down; }
    void SetPowerJerk(float up, float down);  // cm/s^3 as in the train files
    // The added position is the emergency brake; a count at the int32 limit
    // (from a train file) saturates instead of wrapping.
    void SetBrakeNotchCount(int count) { brakePositions = count < INT32_MAX ? count + 1 : count; }
    void SetBrakeDelay(float up, float down) { brakeDelayUp = up; brakeDelayDown = down; }
    void SetBrakeJerk(float up, float down);  // cm/s^3
    void SetCylinderDelta(float up, float down) { cylinderUpRate = up; cylinderDownRate = down; }
    void SetAirBrakeSpeed(float value) { airBrakeSpeed = value; }
    void SetCylinderMax(float service, float emergency) { cylinderServiceMax = service; cylinderEmergencyMax = emergency; }
    // The same parameters read back, in the model's units.
    SAccelRow GetNotchAcceleration(int row) const;  // an empty row outside 0..7
    float GetMaxDeceleration() const { return maxDeceleration; }       // km/h/s
    float GetAirBrakeSpeed() const { return airBrakeSpeed; }           // km/h
    float GetPowerDelayUp() const { return powerDelayUp; }             // s
    float GetPowerDelayDown() const { return powerDelayDown; }         // s
    float GetBrakeDelayUp() const { return brakeDelayUp; }             // s
    float GetBrakeDelayDown() const { return brakeDelayDown; }         // s
    float GetPowerJerkUp() const { return powerJerkUp; }               // km/h/s per s
    float GetPowerJerkDown() const { return powerJerkDown; }           // km/h/s per s
    float GetBrakeJerkUp() const { return brakeJerkUp; }               // km/h/s per s
    float GetBrakeJerkDown() const { return brakeJerkDown; }           // km/h/s per s
    float GetCylinderServiceMax() const { return cylinderServiceMax; }
    float GetCylinderEmergencyMax() const { return cylinderEmergencyMax; }
    float GetCylinderUpRate() const { return cylinderUpRate; }         // pressure per s
    float GetCylinderDownRate() const { return cylinderDownRate; }     // pressure per s

    // State.
    float GetSpeed() const { return speed; }
    bool IsActive() const { return active; }
    CTrack* GetTrack() const { return track; }
    double GetPosition() const { return position; }
    int GetReverser() const { return reverser; }
    int GetPowerNotch() const { return powerHandle; }
    int GetBrakeNotch() const { return brakeHandle; }
    int GetEffectivePowerNotch() const { return powerNotch; }
    int GetEffectiveBrakeNotch() const { return brakeNotch; }
    int GetPowerNotchCount() const { return powerNotchCount; }
    int GetMaxBrakeNotch() const { return brakePositions; }
    float GetAcceleration() const { return acceleration; }
    float GetDeceleration() const { return deceleration; }
    float GetCylinderPressure() const { return cylinderPressure; }
    int GetLeftDoorState() const { return leftDoorState; }
    int GetRightDoorState() const { return rightDoorState; }
    float GetLeftDoorTime() const { return leftDoorTime; }
    float GetRightDoorTime() const { return rightDoorTime; }
    SRunState* GetRunState() { return &runState; }
    const SStop* GetStop(int i) const;  // null outside the stop list
    SStop* GetStop(int i);
    int GetStopCount() const { return stops.GetCount(); }
    // A track with at least one stop: only such a train is simulated or placed.
    bool HasTimetable() const { return track != nullptr && !stops.IsEmpty(); }
    // The current event of a type (0..7, unchecked) at the train, or null.
    const CTrack::STrackEvent* GetEvent(int type) const { return events[type]; }
    // This is the registry's player's train.
    bool IsPlayer() const;

    // Handles (the in-game display), by a signed number of steps; a move
    // beyond an end is ignored without a sound. The effective notches follow
    // in UpdateTraction.
    void ChangeReverser(int delta);
    void ChangePowerNotch(int delta);
    void ChangeBrakeNotch(int delta);

    // Traction of one curve row at speed v (km/h), km/h/s; 0 where the row
    // gives no finite value (an empty row).
    static float TractionAt(const SAccelRow& row, float v);

    // One frame of step dt, s: physics, cars, traction, doors, sounds,
    // stations and driver while active; timetable placement while inactive;
    // nothing without cars. A train without a timetable is finished and hidden.
    void Update(float dt);
    // Effective notches, traction, brake and cylinder pressure of one step.
    void UpdateTraction(float dt);

    // Timetable, doors, stations and events (Train_stations.cpp).
    // Takes the stations of the track as stops, times shifted by offset s;
    // returns the number of stops (0 for a null track).
    int SetRoute(CTrack* track, int offset);
    // Reset, then placed by the timetable at play time t (s).
    void InitAtTime(int t);
    // Reset, then at stop i with the platform doors opening. A train without
    // stop i is left finished and hidden.
    void StartAtStop(int i);
    // Simulated (shown, placed again by the timetable at the play time) or
    // placed by the timetable (hidden). A train off its timetable at that
    // moment, or without one, stays inactive.
    void SetActive(bool active);
    // Both sides closed, door duration 5 s, the door meshes at 0.
    void ResetDoors();
    // Open from Closed or Closing, close from Open or Opening; otherwise nothing.
    void OpenLeftDoors();
    void OpenRightDoors();
    void CloseLeftDoors();
    void CloseRightDoors();
    // Moves the opening and closing sides and animates their meshes.
    void UpdateDoors(float dt);
    // Events, arrival, dwell, departure and limits of one step.
    void UpdateStations(float dt);
    // The current events at the position, the limit, and the sky for the
    // player's train; nothing without a track.
    void SampleTrackEvents();

    // Sounds (Train_sounds.cpp). Group and index outside 0..24 do nothing.
    // False for a null sound or a slot out of range.
    bool SetSound(int group, int index, CSound* sound);
    CSoundInstance* GetSound(int group, int index) const;  // null for an empty or out-of-range slot
    void PlaySound(int group, int index, bool restart, float offset);
    // kind 0 power, 1 brake; others ignored. Points come in ascending speed.
    void AddMotorPoint(int kind, int index, const SMotorPoint& point);
    // The points of a motor curve in the order added; an empty curve for a
    // kind or index out of range.
    const Array<SMotorPoint>& GetMotorCurve(int kind, int index) const;
    // Volumes and pitches of the motor, run, flange, switch, noise and cab sounds.
    void UpdateSounds(float dt);

    // Automatic driver (Train_ai.cpp).
    void SetAI(bool value) { ai = value; }
    bool IsAI() const { return ai; }
    SAICommands* GetAICommands() { return &aiCommands; }
    // Computes the commands; applies them only while the ai flag is set.
    void UpdateAI();

private:
    void ResetRun();
    void Finish();
    void PlaceByTimetable(int t);
    struct SPlace
    {
        bool found;       // the timetable has the train somewhere at that time
        int stopIndex;    // the stop it stands at or runs to
        bool atStation;   // standing at that stop
        double position;  // m along the track
    };
    SPlace FindTimetablePlace(int t) const;
    void OpenPlatformDoors(int doors);
    void SetCarsVisible(bool visible);
    void AnimateDoors(const char* mesh, float time);
    float TargetAcceleration() const;
    void SilenceMotors();
    void OpenSide(int& state, float time, int openSound, int closeSound);
    void CloseSide(int& state, float time, int openSound, int closeSound);
    void PlayDoorSound(int group, float offset);
    void StepSide(int& state, float& time, float dt, const char* mesh);
    void RefreshEvents();
    void ActOnEvent(int type, const CTrack::STrackEvent* event, const CTrack::STrackEvent* previous);

    // Steps of UpdateStations (Train_stations.cpp), with both doors closed:
    // a stop that is done sends the train on to the next one, or finishes the
    // timetable at the last. Returns the current stop afterwards.
    SStop* DepartWhenDone(bool inWindow);
    // Halted in the window of the stop with only the platform side open: the
    // arrival, then the dwell counting down.
    void ArriveOrDwell(const SStop& stop, float dt);
    // The current and the next limit from the events at the position.
    void UpdateLimits();

    // Steps of UpdateSounds (Train_sounds.cpp).
    // The motor curves of this frame, power or brake, with their fade raised
    // into fade; null while the train neither motors nor brakes by motor.
    const Array<SMotorPoint>* MotoringCurves(float dt, float& fade);
    // Every motor sound at its curve's volume and pitch for the speed.
    void DriveMotors(const Array<SMotorPoint>* curves, float fade);
    // Both fades and every motor sound falling; a silent motor stops.
    void FadeOutMotors(float dt);
    // Run, switch and flange sounds by the speed.
    void UpdateWheelSounds();
    // Cab sounds heard only from the player's train outside the fixed view.
    void UpdateCabVolumes();

    // Steps of the automatic driver (Train_ai.cpp).
    // Door commands: the station's platform side open, the other closed.
    void CommandPlatformDoors();
    // Reverser, power and brake commands while driving with the doors closed.
    void DriveAI();
    // Deceleration (km/h/s) that halts the train at the stop from v (m/s);
    // sets the reverser command toward the stop when it is not at hand.
    float AIStopNeed(float v);
    // Brake for a deceleration need; below the release share the brake is
    // released and the braking mode ends.
    void CommandAIBrake(float need, bool& mode);
    // Brake position 1 until the speed is below the limit (km/h) by the coast margin.
    void CommandAICoast(int limit);
    // Power by the speed's margin below the limit (km/h; none below 1).
    void CommandAIPower(int limit);
    // The commands onto the handles and doors.
    void ApplyAICommands();

    String name;               // train name
    float speed;               // signed, km/h: positive forward along the track
    float absSpeed;            // |speed|, km/h
    Array<CTrainCar*> cars;    // owned, from the front
    bool active;               // physically simulated
    CTrack* track;             // not owned
    double position;           // front of car 0, m along the track; never below 0
    Array<SStop> stops;        // one per station of the track

    SAccelRow accelTable[kAccelRows];  // traction curves of notches 1..8
    float maxDeceleration;     // full service brake, km/h/s
    float powerDelayUp;        // s before the effective power notch steps up
    float powerDelayDown;      // s before it steps down
    float brakeDelayUp;        // s, brake
    float brakeDelayDown;      // s, brake
    float powerJerkUp;         // km/h/s per s
    float powerJerkDown;       // km/h/s per s
    float brakeJerkUp;         // km/h/s per s
    float brakeJerkDown;       // km/h/s per s
    float airBrakeSpeed;       // km/h, above it the brake motor sounds play
    float cylinderServiceMax;  // pressure at full service brake
    float cylinderEmergencyMax;// pressure at emergency
    float cylinderUpRate;      // pressure per s
    float cylinderDownRate;    // pressure per s
    int powerNotchCount;       // power notches
    int brakePositions;        // service notches + 1; the last is emergency

    int reverser;              // -1, 0, 1
    int powerHandle;           // 0..powerNotchCount
    int brakeHandle;           // 0..brakePositions
    int powerNotch;            // effective, follows the handle a step at a time
    int brakeNotch;            // effective
    float acceleration;        // traction, km/h/s, jerk-limited
    float deceleration;        // brake, km/h/s, jerk-limited
    float powerTimer;          // s since the effective power notch stepped
    float brakeTimer;          // s since the effective brake notch stepped
    float cylinderPressure;    // brake cylinder

    int leftDoorState;         // EDoorState
    int rightDoorState;        // EDoorState
    float leftDoorTime;        // s, 0 closed .. doorDuration open
    float rightDoorTime;       // s
    float doorDuration;        // s to open or close a side

    CSoundInstance* sounds[kSoundGroups][kSoundIndices];  // not owned
    Array<SMotorPoint> powerMotorCurves[kSoundIndices];   // per motor index
    float powerMotorFade;      // 0..1
    Array<SMotorPoint> brakeMotorCurves[kSoundIndices];   // per motor index
    float brakeMotorFade;      // 0..1
    float motorVolume;         // master motor volume
    float doorVolume;          // door sound volume

    const CTrack::STrackEvent* events[kEventTypes];  // current event of each type
    SRunState runState;        // timetable progress
    bool ai;                   // the automatic driver drives
    SAICommands aiCommands;    // the driver's commands
    bool aiStationBrake;       // braking for the stop
    bool aiLimitBrake;         // braking for a limit
    bool aiLimitCoast;         // coasting down to the limit
};
