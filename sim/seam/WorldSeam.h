// SEAM: stand-ins for the world and engine types that other branches are
// building (tracks, camera, scene, sounds, objects and the sound plug-in).
// They carry only the operations the simulation calls, with the same names,
// and keep plain state that the tests can read. The lead
// replaces this header by the real ones (see sim/SimWorld.h) and deletes the
// folder when those branches are merged.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "engine/math/hkvVec3.h"
#include "engine/math/hkvVec4.h"

// Frame looking from p0 to p1: Y along, X to the right, Z up, translation p0.
void MakeRailFrame(const hkvVec3& p0, const hkvVec3& p1, hkvMat4& out);

class CTrack
{
public:
    enum EEventType
    {
        Switch = 0,
        Brightness = 1,
        RunSound = 2,
        FlangeSound = 3,
        Sky = 4,
        Fog = 5,
        Limit = 6,
        Announce = 7,
        EventTypeCount = 8
    };

    struct SStation
    {
        String name;
        int stopPosition = 0;  // m
        int range1 = 0;
        int range2 = 0;
        int doors = 0;       // -1 left, 0 none, 1 right
        int arrival = 0;     // s of the day
        int departure = 0;   // s of the day
    };

    struct STrackEvent
    {
        int position = 0;    // m
        int value = 0;
        float value2 = 0.0f;
    };

    // Stand-in geometry: a straight level line along world Y from (0, 0, 0),
    // rising by `grade` metres per metre, of the given length.
    void SetStraight(double length, float grade = 0.0f);

    bool GetPosition(double distance, hkvVec3& out) const;
    void AddStation(const SStation& station) { stations.PushBack(station); }
    SStation* GetStation(int index);
    int GetStationCount() const { return stations.GetCount(); }
    void AddEvent(EEventType type, const STrackEvent& event);
    STrackEvent* GetEvent(int type, int index);
    int FindEvent(int distance, int type) const;

private:
    Array<SStation> stations;
    Array<STrackEvent> events[EventTypeCount];
    double length = 0.0;
    float grade = 0.0f;
};

class TrackManager
{
public:
    static TrackManager& Instance();
    void Init() {}
    void Clear();
    CTrack* AddTrack(const String& name);

private:
    Array<CTrack*> tracks;
};

class RailManager
{
public:
    static RailManager& Instance();
    void Init() {}
    void Clear() {}
};

class CCamera
{
public:
    hkvVec3 GetPosition() const { return position; }
    void SetPosition(const hkvVec3& p) { position = p; }
    hkvVec3 GetDirection() const { return direction; }
    void SetDirection(const hkvVec3& d) { direction = d; }
    float GetFOV() const { return fov; }
    void SetFOV(float degrees) { fov = degrees; }

private:
    hkvVec3 position;
    hkvVec3 direction{0, 1, 0};
    float fov = 75.0f;
};

class CSoundInstance
{
public:
    struct SSource
    {
        float x = 0, y = 0, z = 0;
        float radius = 0;
        float volume = 0;
        void SetPosition(float ax, float ay, float az) { x = ax; y = ay; z = az; }
        void SetVolume(float v) { volume = v; }
        float GetVolume() const { return volume; }
    };

    ~CSoundInstance();
    void Play(bool restart, float offset);
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    void SetVolume(float v) { volume = v; }
    float GetVolume() const { return volume; }
    void SetPitch(float p) { pitch = p; }
    float GetPitch() const { return pitch; }
    SSource* AddSource(float x, float y, float z, float radius, float volume);

    // Stand-in records for the tests.
    float lastOffset = 0.0f;  // start offset of the last play that started, s
    int starts = 0;           // plays that (re)started the sound

private:
    Array<SSource*> sources;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playing = false;
};

class CSound
{
public:
    ~CSound();
    CSoundInstance* AddInstance(float volume, float pitch);
    CSoundInstance* GetFirstInstance() { return instances.IsEmpty() ? nullptr : instances[0]; }

private:
    Array<CSoundInstance*> instances;
};

class CObjectInstance
{
public:
    void SetTransform(const hkvMat4& m) { world = m; }
    const hkvMat4& GetTransform() const { return world; }
    void Animate(const String& mesh, float t);
    void AddBrightnessTexture() {}
    void SetBrightness(const hkvVec4& colour) { brightness = colour; }

    hkvMat4 world;                    // last transform
    hkvVec4 brightness{1, 1, 1, 1};   // last colour
    float doorL = 0.0f, doorR = 0.0f; // last animation of "DoorL" / "DoorR"
};

class CObject
{
public:
    ~CObject();
    CObjectInstance* AddInstance(const hkvMat4& transform);

private:
    Array<CObjectInstance*> instances;
};

class SceneManager
{
public:
    static SceneManager& Instance();
    void Init() {}
    void Unload();
    void Update(float) {}
    CCamera* GetCamera() { return &camera; }
    void SetSky(int index) { skyTexture = index; }
    int GetSkyTexture() const { return skyTexture; }
    CSound* GetSound(int index);
    // Stand-in for the sound cache: appends a loaded sound and returns it.
    CSound* AddSound();

private:
    CCamera camera;
    Array<CSound*> sounds;
    int skyTexture = 0;
};

class VFmodManager
{
public:
    static VFmodManager& GlobalManager();
    void SetPauseAll(bool paused) { pausedAll = paused; }
    bool pausedAll = false;  // last SetPauseAll
};

