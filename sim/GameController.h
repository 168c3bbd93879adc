// The process-wide game controller: the player's settings (the 12 bytes of
// "Settings.dat"), the running flag and the play clock, the camera modes and
// the score. It resets everything the game holds at start-up and when a game
// is left, and runs the simulation's frame while a game runs.
#pragma once

#include "engine/math/hkvVec3.h"

#include <cstdint>

class CCamera;
class CTrain;

class GameController
{
public:
    // Stored byte for byte as "Settings.dat" (little-endian, no header).
    struct SSettings
    {
        int32_t language;     // 0 English, 1 Korean, 2 German
        uint8_t gyroView;     // 1: the cab view turns with the device's sideways tilt
        uint8_t padding[3];   // carried along unchanged, ignored on reading
        float visibility;     // view distance, m (200, 400 or 600 from the menu)
    };

    enum ECameraMode
    {
        Cab = 0,     // the driver's view in the first car
        Orbit = 1,   // around a chosen car
        Fixed = 2    // stays put and watches the middle car
    };

    // Bits of SScore::flags; each holds for the frame in which it was computed.
    enum EScoreFlag : uint32_t
    {
        DoorDirect = 0x1,       // in the window with the doors open on the side away from the platform
        DoorPlace = 0x2,        // halted with a door open outside the window or without platform doors
        DoorRun = 0x4,          // moving with a door open
        StationPass = 0x8,      // more than 200 m past the stop mark
        Late = 0x10,            // running more than 30 s after the stop's arrival time
        LimitOver = 0x20,       // faster than the speed limit
        BrakeEmergency = 0x40,  // moving with the emergency brake
        StationStop = 0x80,     // arrived at a stop this frame; lastChange is the bonus
        LimitPass = 0x100       // met a new speed limit within the limit this frame
    };

    struct SScore
    {
        int32_t points;      // the run's score; may go negative
        int32_t lastChange;  // this frame's bonus, or minus the penalty weight
        uint32_t flags;      // EScoreFlag bits of this frame
        float penaltyTimer;  // s accumulated while a fault holds
    };

    // Reset steps, in order, for an observer (tests follow the order with it).
    enum EResetStep
    {
        StepGUIInit,
        StepTrainClear,
        StepTrackClear,
        StepRailClear,
        StepSceneUnload,
        StepLogClear,
        StepTrainInit,
        StepTrackInit,
        StepRailInit,
        StepSceneInit,
        StepLoadLanguage
    };
    using ResetObserver = void (*)(EResetStep step);

    static GameController& Instance();

    // Settings.
    SSettings* GetSettings() { return &settings; }
    // Copies all 12 bytes, padding included.
    void SetSettings(const SSettings& value) { settings = value; }
    // Reads the 12 bytes of "Settings.dat" into the block (never a byte
    // more, whatever the file's size); a language outside 0..2 becomes 0 and
    // a visibility that is not a positive finite number of at most 10,000 m
    // becomes 400. False, the block unchanged, when there is no file or it is
    // shorter than 12 bytes. First removes the temporary files that saves
    // killed before their end left in the writable root.
    bool LoadSettings(SSettings* out);
    // Writes the 12 bytes to "Settings.dat" in the writable root, replacing
    // the old file only once all are on disk (see IVFileOutStream). When that fails the old file
    // stays and one line goes to standard error; the game reports nothing.
    void SaveSettings(const SSettings* in);

    // Full reset: settings defaults, GUI, camera, score, clock, every manager.
    // False when the GUI cannot start (GUIManager::Init; standard error says
    // why); the rest of the reset has run all the same.
    bool Reset();
    // Reset when leaving a game: everything but the settings, the running flag and the GUI.
    void ResetGame();
    // One frame (dt in s) of trains, camera, score, scene and GUI; nothing while not running.
    void Update(float dt);
    // Starts (true) or pauses (false) the game with its sounds and play clock.
    void SetRunning(bool running);
    bool IsRunning() const { return running; }
    // Play time, s of the timetable's day.
    float GetPlayTime() const;
    // Prepares a run from stop i of the player's train; nothing without a
    // player's train or when i names no stop.
    void StartAtStop(int i);

    // Camera modes (GameController_camera.cpp).
    void SetCameraMode(ECameraMode mode);
    ECameraMode GetCameraMode() const { return static_cast<ECameraMode>(cameraMode); }
    void ChangeCameraCar(int delta);
    void OrbitCamera(float angleDelta, float heightDelta);
    void RotateLook(float yawDelta, float pitchDelta);
    void ResetLook();
    void UpdateCamera(float dt);
    int GetCameraCar() const { return cameraCar; }
    float GetCameraBlend() const { return cameraBlend; }
    float GetOrbitHeight() const { return orbitHeight; }

    // Score (GameController_score.cpp).
    SScore* GetScore() { return &score; }
    void UpdateScore(float dt);

    // Tests watch the order of the reset steps through this; null for none.
    void SetResetObserver(ResetObserver observer) { resetObserver = observer; }

private:
    void ResetCameraScoreAndManagers();
    void Notify(EResetStep step) const;

    // Steps of UpdateCamera (GameController_camera.cpp). The views give the
    // camera's target position p and direction d; the player's train has cars.
    // The driver's seat of the first car, looking ahead or along the look drag.
    void CabView(const CTrain& player, hkvVec3& p, hkvVec3& d) const;
    // Around cameraCar (kept within the cars) at orbitHeight, looking at the
    // car; the direction d0 stays when the camera stands on that point.
    void OrbitView(const CTrain& player, const hkvVec3& d0, hkvVec3& p, hkvVec3& d);
    // From p0 toward the middle car at its eye height, or along the look drag.
    hkvVec3 FixedViewDirection(const CTrain& player, const hkvVec3& p0, const hkvVec3& d0) const;
    // One step of a transition from (p0, d0) toward (p, d), which it turns into
    // this frame's view; the field of view eases back to its default too.
    void EaseCamera(CCamera& camera, CTrain& player, const hkvVec3& p0, const hkvVec3& d0, hkvVec3& p, hkvVec3& d,
                    float dt);

    SSettings settings;     // first member: the settings block is the first 12 bytes
    bool running;           // a game is being played
    int32_t cameraMode;     // ECameraMode
    float cameraBlend;      // progress of a camera transition, 0..1; 1 = settled
    int32_t cameraCar;      // car followed by the orbit camera
    float orbitAngle;       // rad
    float orbitHeight;      // m above the followed car, 0.5..15
    float lookYaw;          // accumulated look-drag offset (drag distance / screen width)
    float lookPitch;        // the same, vertical
    hkvVec3 lookForward;    // camera direction when the look drag started
    bool lookDragging;      // a look drag is in progress
    SScore score;           // the run's score
    float clockStart;       // engine time at which the current clock segment began, s
    float clockBase;        // play time at the beginning of that segment, s
    ResetObserver resetObserver;  // test hook; null in the game
};

static_assert(sizeof(GameController::SSettings) == 12, "Settings.dat is exactly 12 bytes");
